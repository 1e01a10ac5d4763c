// The folder walk and the random draw of kivoshow, on trees made under wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "AnsiText.h"
#include "KivoError.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "TestSupport.h"
#include "WinHandles.h"
#include "frmWallpaper.h"
#include "kivoshow-rc.h"
#include "mdlMain.h"

namespace {

using Slot = decltype(IMAGE_THUNK_DATA{}.u1.Function);

// The slot of the executable's import table through which every call of the
// named function goes; null when it is not imported.
Slot* ImportSlot(const char* name) {
  const auto base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
  const auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       dll->Name != 0; ++dll) {
    auto names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto slots = reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<BYTE*>(base) + dll->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0) {
        return &slots->u1.Function;
      }
    }
  }
  return nullptr;
}

// Puts a function of the test's in an import's slot for its life; F is the
// function's type, the original is kept for the stand-in to call.
template <typename F>
class ImportHook {
 public:
  ImportHook(const char* name, F standIn) : slot_(ImportSlot(name)) {
    if (slot_ == nullptr) throw std::runtime_error(std::string(name) + " is not imported");
    original = reinterpret_cast<F>(*slot_);
    Write(reinterpret_cast<Slot>(standIn));
  }
  ~ImportHook() { Write(reinterpret_cast<Slot>(original)); }
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;

  static inline F original = nullptr;

 private:
  void Write(Slot value) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
    *slot_ = value;
    VirtualProtect(slot_, sizeof *slot_, old, &old);
  }
  Slot* slot_;
};

// Counts this program's calls to GetShortPathNameW while it lives.
class ShortNameLookups {
 public:
  ShortNameLookups() { count_ = 0; }
  int Count() const { return count_; }

 private:
  using Lookup = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
  static DWORD WINAPI Counted(LPCWSTR path, LPWSTR buffer, DWORD size) {
    ++count_;
    return Hook::original(path, buffer, size);
  }
  using Hook = ImportHook<Lookup>;
  static inline int count_ = 0;
  Hook hook_{"GetShortPathNameW", &Counted};
};

// Notes the information level of each search this program starts while it lives.
class SearchLevels {
 public:
  SearchLevels() { levels_.clear(); }
  const std::vector<FINDEX_INFO_LEVELS>& Levels() const { return levels_; }

 private:
  using Start = HANDLE(WINAPI*)(LPCWSTR, FINDEX_INFO_LEVELS, LPVOID, FINDEX_SEARCH_OPS, LPVOID,
                                DWORD);
  static HANDLE WINAPI Noted(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID data,
                             FINDEX_SEARCH_OPS op, LPVOID filter, DWORD flags) {
    levels_.push_back(level);
    return Hook::original(pattern, level, data, op, filter, flags);
  }
  using Hook = ImportHook<Start>;
  static inline std::vector<FINDEX_INFO_LEVELS> levels_;
  Hook hook_{"FindFirstFileExW", &Noted};
};

class Scan : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) {
    kt::MakeDir(top_ / name);
    return top_ / name;
  }
  void Files(std::initializer_list<const char*> names) {
    for (const char* name : names) kt::WriteFileBytes(top_ / name, "");
  }
  std::vector<std::wstring> Paths(std::initializer_list<const char*> names) const {
    std::vector<std::wstring> paths;
    for (const char* name : names) paths.push_back(kt::Widen(CP_ACP, top_ / name));
    return paths;
  }
  std::vector<std::wstring> List(const std::string& folder, const PictureKinds& kinds = {}) {
    std::vector<std::wstring> list{L"left over"};
    EXPECT_EQ(form_.ListImages(list, folder, kinds), 0) << folder;
    return list;
  }
  std::wstring WideTop() const { return kt::Widen(CP_ACP, top_.Path()); }
  // Writes a file whose name the code page may lack.
  static void WriteWide(const std::wstring& path, const std::string& bytes) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << kt::Narrow(CP_UTF8, path);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  kt::TempDir top_;
  frmWallpaper form_;
};

TEST_F(Scan, TakesPicturesDepthFirstWhateverTheirAttributes) {
  Folder("e");
  Folder("x.jpg");
  Folder(".hid");
  Folder("s");
  Files({"a.bmp", "b.jpeg", "c.JPG", "d.txt", "e\\f.bmp", "g.bmp", "x.jpg\\y.bmp", ".h.bmp",
         ".hid\\i.jpg", "k.bmp", "s\\t.bmp"});
  ASSERT_TRUE(SetFileAttributesA((top_ / "s").c_str(), FILE_ATTRIBUTE_SYSTEM));
  // Hidden by their attribute: only Wine hides a name for its leading dot.
  for (const char* hidden : {"k.bmp", ".hid", ".h.bmp"}) {
    ASSERT_TRUE(SetFileAttributesA((top_ / hidden).c_str(), FILE_ATTRIBUTE_HIDDEN)) << hidden;
  }
  ASSERT_TRUE(GetFileAttributesA((top_ / "s").c_str()) & FILE_ATTRIBUTE_SYSTEM);
  ASSERT_TRUE(GetFileAttributesA((top_ / ".hid").c_str()) & FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(GetFileAttributesA((top_ / "k.bmp").c_str()) & FILE_ATTRIBUTE_HIDDEN);

  // Wine returns a folder's names in case-insensitive order; a subfolder's
  // pictures come where the subfolder was met.
  const std::vector<std::wstring> expected =
      Paths({".h.bmp", ".hid\\i.jpg", "a.bmp", "c.JPG", "e\\f.bmp", "g.bmp", "k.bmp", "s\\t.bmp",
             "x.jpg\\y.bmp"});
  EXPECT_EQ(List(top_.Path()), expected);
  EXPECT_EQ(List(top_.Path() + "\\"), expected);
}

// Windows finds a short name for each entry only when asked: the walk asks at
// the basic level, at every folder it searches. (Wine has a short name for
// every file either way, so only the asking can be seen here.)
TEST_F(Scan, EverySearchAsksForNoShortNames) {
  Folder("a");
  Folder("a\\b");
  Files({"p.jpg", "a\\q.bmp", "a\\b\\r.jpg"});
  const SearchLevels searches;
  EXPECT_EQ(List(top_.Path()), Paths({"a\\b\\r.jpg", "a\\q.bmp", "p.jpg"}));
  EXPECT_EQ(searches.Levels(), std::vector<FINDEX_INFO_LEVELS>(3, FindExInfoBasic));
}

TEST_F(Scan, FolderThatCannotBeSearchedGivesAnEmptyList) {
  Files({"d.txt"});
  for (const std::string& folder : {top_ / "missing", top_ / "d.txt"}) {
    std::vector<std::wstring> list{L"left over"};
    EXPECT_EQ(form_.ListImages(list, folder), -1) << folder;
    EXPECT_TRUE(list.empty()) << folder;
  }
  EXPECT_TRUE(List(Folder("empty")).empty());
}

TEST_F(Scan, StopsAddingAtTheLimitAndClosesEverySearch) {
  // a holds 32766 pictures, then a subfolder j and a further picture; b, c and
  // z follow at the top: nothing after a's last picture may enter the list.
  // Made by the Unix side: wine looks each new name up in the whole folder.
  const std::string a = Folder("a");
  kt::RunUnixShell("cd " + kt::UnixPath(a) + " && seq -f i%05g.bmp 0 32765 | xargs touch");
  Folder("a\\j");
  Folder("b");
  Folder("b\\c");
  Files({"a\\j\\k.bmp", "a\\l.bmp", "b\\c\\m.bmp", "b\\n.bmp", "z.bmp"});

  const std::vector<std::wstring> list = List(top_.Path());
  ASSERT_EQ(list.size(), 32766u);
  EXPECT_EQ(list.front(), kt::Widen(CP_ACP, a + "\\i00000.bmp"));
  EXPECT_EQ(list.back(), kt::Widen(CP_ACP, a + "\\i32765.bmp"));
  // Wine refuses to remove a folder that a search still holds open.
  const std::string tree = top_.Path();
  kt::RemoveTree(tree);
  EXPECT_FALSE(kt::PathExists(tree));
}

TEST_F(Scan, KeepsADoubleByteCharacterEndingIn0x5C) {
  ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
  const std::string folder = Folder("\x95\x5C");  // 表, whose second byte is a backslash's
  Files({"\x95\x5C\\a.bmp"});
  const std::vector<std::wstring> expected{kt::Widen(CP_ACP, folder + "\\a.bmp")};
  EXPECT_EQ(List(folder), expected);
  EXPECT_EQ(List(folder + "\\"), expected);
}

// Run under code pages 932 and 1252. Each of these names lacks an exact ANSI form
// in one of them or in both; under 932 "caf\u00E9" would turn into "cafe" and
// "a\u00A5b" into "a\\b", under 1252 "\u0142\u00F3d\u017A" into "l\u00F3dz".
// Every one is listed by its long name.
TEST_F(Scan, LookAlikeNamesAreListedByTheirLongNames) {
  ASSERT_TRUE(GetACP() == 932u || GetACP() == 1252u) << GetACP();
  const std::wstring top = WideTop();
  const std::wstring folder = top + L"\\\uD3F4\uB354";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((top + L"\\a").c_str(), nullptr));
  const std::vector<std::wstring> pictures{
      top + L"\\a\\b.jpg",  // what "a\u00A5b.jpg" must never stand for
      top + L"\\caf\u00E9.jpg",    top + L"\\a\u00A5b.jpg",     top + L"\\\u0142\u00F3d\u017A.jpg",
      top + L"\\\u00D8resund.jpg", top + L"\\\u6771\u4EAC.jpg", top + L"\\\U0001F4F7.jpg",
      folder + L"\\a.bmp",
  };
  for (const std::wstring& path : pictures) WriteWide(path, "");
  // The type is the long name's: the short names end in ".JPG" and ".JPE".
  WriteWide(top + L"\\\uC0AC\uC9C4.jpgx", "");
  WriteWide(top + L"\\\uC0AC\uC9C4.jpeg", "");

  const auto sorted = [](std::vector<std::wstring> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  EXPECT_EQ(sorted(List(top_.Path())), sorted(pictures));
  std::vector<std::wstring> every = pictures;
  every.push_back(top + L"\\\uC0AC\uC9C4.jpeg");
  EXPECT_EQ(sorted(List(top_.Path(), {true, false})), sorted(every));
}

// The path that reaches the decoder is the walk's long one, for a name with an
// exact ANSI form and for one without, never a short name standing in for it;
// the short-name lookup is never asked.
TEST_F(Scan, LookAlikePicturesReachTheDecoderByTheirLongPaths) {
  ASSERT_TRUE(GetACP() == 932u || GetACP() == 1252u) << GetACP();
  const ComScope com;
  const std::wstring top = WideTop();
  // Held by both code pages; by 932 alone; by 1252 alone; by neither.
  const std::vector<std::wstring> pictures{top + L"\\plain.bmp", top + L"\\\u6771\u4EAC.jpg",
                                           top + L"\\\u00D8resund.jpg", top + L"\\\U0001F4F7.jpg"};
  for (const std::wstring& path : pictures) {
    kt::WriteBmp24(top_ / "staging.bmp", kt::SolidImage(2, 2, 0x123456));
    ASSERT_TRUE(MoveFileW(kt::Widen(CP_ACP, top_ / "staging.bmp").c_str(), path.c_str()));
  }
  std::vector<std::wstring> opened;
  frmWallpaper form([&opened](IWICImagingFactory& factory, const std::wstring& path,
                              IWICBitmapDecoder** decoder) {
    opened.push_back(path);
    return OpenDecoderFromFile(factory, path, decoder);
  });
  {
    const ShortNameLookups lookups;
    form.ListImages(form.lstFiles, top_.Path());
    for (const std::wstring& path : form.lstFiles) form.LoadPicture(path);
    EXPECT_EQ(lookups.Count(), 0);
    // The count is the lookup's: the ANSI form of a folder outside the code page asks it.
    EXPECT_THROW(AnsiPathOf(top + L"\\\uC5C6\uC74C", 0), KivoError);
    EXPECT_EQ(lookups.Count(), 1);
  }
  std::sort(opened.begin(), opened.end());
  std::vector<std::wstring> expected = pictures;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opened, expected);
}

TEST_F(Scan, PassesOverTheSystemsBinsButNotTheUsersOwnFolders) {
  for (const char* folder : {"$Recycle.Bin", "$Recycle.Bin\\S-1-5-21-1", "RECYCLER",
                             "System Volume Information", "Recycled", "hidden"}) {
    Folder(folder);
  }
  Files({"$Recycle.Bin\\S-1-5-21-1\\$R1.jpg", "$Recycle.Bin\\S-1-5-21-1\\$I1.jpg",
         "RECYCLER\\x.bmp", "System Volume Information\\y.jpg", "Recycled\\mine.jpg",
         "hidden\\h.jpg", "keep.jpg"});
  const DWORD hiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const char* folder : {"$Recycle.Bin", "System Volume Information", "hidden"}) {
    ASSERT_TRUE(SetFileAttributesA((top_ / folder).c_str(), hiddenSystem)) << folder;
  }
  ASSERT_TRUE(SetFileAttributesA((top_ / "RECYCLER").c_str(), FILE_ATTRIBUTE_SYSTEM));
  ASSERT_EQ(GetFileAttributesA((top_ / "$Recycle.Bin").c_str()) & hiddenSystem, hiddenSystem);

  EXPECT_EQ(List(top_.Path()), Paths({"hidden\\h.jpg", "keep.jpg", "Recycled\\mine.jpg"}));
}

TEST_F(Scan, LeavesOutPathsOf260Utf16UnitsOrMore) {
  ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
  const size_t top = top_.Path().size();
  ASSERT_GE(top, 20u);
  // A folder of 250 units, with files whose paths have 259 and 260.
  const std::string folder = Folder(std::string(249 - top, 'd'));
  ASSERT_EQ(folder.size(), 250u);
  kt::WriteFileBytes(folder + "\\1234.jpg", "");
  WriteWide(kt::Widen(CP_ACP, folder + "\\12345.jpg"), "");
  // Units, not bytes: "絵" takes two bytes in code page 932 and one unit, so this
  // folder's path has more than 260 bytes and fewer than 160 units. (Two names of
  // 60: the host holds 255 bytes of UTF-8 a name.)
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "\x8a\x47";
  const std::string pictures = top_ / sixty + "\\" + sixty;
  ASSERT_TRUE(CreateDirectoryW(kt::Widen(CP_ACP, top_ / sixty).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(kt::Widen(CP_ACP, pictures).c_str(), nullptr));
  WriteWide(kt::Widen(CP_ACP, pictures + "\\p.jpg"), "");
  ASSERT_GE(pictures.size(), 260u);

  std::vector<std::wstring> list = List(top_.Path());
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::wstring>{kt::Widen(CP_ACP, folder + "\\1234.jpg"),
                                             kt::Widen(CP_ACP, pictures + "\\p.jpg")}));

  // The same limit for a folder: one of 259 units is searched, one of 260 is not.
  const std::string f259 = Folder(std::string(258 - top, 'f'));
  ASSERT_EQ(f259.size(), 259u);
  ASSERT_TRUE(CreateDirectoryW(kt::Widen(CP_ACP, f259 + "g").c_str(), nullptr));
  EXPECT_EQ(form_.ScanFolder(list, kt::Widen(CP_ACP, f259)), 0);
  EXPECT_EQ(form_.ScanFolder(list, kt::Widen(CP_ACP, f259 + "g")), -1);
}

TEST_F(Scan, LinksBackIntoTheWalkAreNotEnteredOthersAre) {
  kt::TempDir elsewhere;
  kt::WriteFileBytes(elsewhere / "o.bmp", "");
  Folder("a");
  Folder("d");
  Files({"a\\b.bmp", "c.jpg", "d\\d1.bmp"});
  kt::MakeFolderLink(top_ / "a\\up", top_.Path());
  kt::MakeFolderLink(top_ / "a\\self", top_ / "a");
  kt::MakeFolderLink(top_ / "a\\side", top_ / "d");
  kt::MakeFolderLink(top_ / "out", elsewhere.Path());

  EXPECT_EQ(List(top_.Path()),
            Paths({"a\\b.bmp", "a\\side\\d1.bmp", "c.jpg", "d\\d1.bmp", "out\\o.bmp"}));
}

TEST_F(Scan, TakesFurtherKindsOnlyWhenAsked) {
  Folder("sub.png");
  Files(
      {"p.png", "g.GIF", "i.ico", "c.cur", "d.dds", "w.webp", "t.txt", "j.jpeg", "sub.png\\t.tif"});
  EXPECT_TRUE(List(top_.Path()).empty());
  EXPECT_EQ(List(top_.Path(), {true, false}),
            Paths({"g.GIF", "j.jpeg", "p.png", "sub.png\\t.tif"}));
  EXPECT_EQ(List(top_.Path(), {true, true}),
            Paths({"g.GIF", "j.jpeg", "p.png", "sub.png\\t.tif", "w.webp"}));
}

// Puts a drive letter on a folder for the test's life: wine takes a link in the
// prefix's dosdevices at once. The current folder is put back afterwards.
class MappedDrive {
 public:
  explicit MappedDrive(const std::string& folder) {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr) throw std::runtime_error("WINEPREFIX is not set");
    const DWORD used = GetLogicalDrives();
    for (char letter = 'y'; letter > 'c' && root_.empty(); --letter) {
      if (!(used & (1u << (letter - 'a')))) root_ = std::string(1, letter) + ":\\";
    }
    if (root_.empty()) throw std::runtime_error("no free drive letter");
    link_ = std::string("'") + prefix + "/dosdevices/" + static_cast<char>(root_[0]) + ":'";
    kt::RunUnixShell("ln -s " + kt::UnixPath(folder) + " " + link_);
    GetCurrentDirectoryA(sizeof saved_, saved_);
  }
  ~MappedDrive() {
    SetCurrentDirectoryA(saved_);
    kt::RunUnixShell("rm " + link_);
  }
  MappedDrive(const MappedDrive&) = delete;
  MappedDrive& operator=(const MappedDrive&) = delete;
  const std::string& Root() const { return root_; }

 private:
  std::string root_, link_;
  char saved_[MAX_PATH + 1] = {};
};

TEST_F(Scan, EmptyFolderWalksTheCurrentDrive) {
  Folder("sub");
  Files({"a.bmp", "notes.txt", "sub\\b.jpg"});
  const MappedDrive drive(top_.Path());
  ASSERT_TRUE(SetCurrentDirectoryA((drive.Root() + "sub").c_str()));
  char current[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(sizeof current, current);
  ASSERT_EQ(current, drive.Root() + "sub");  // not Z:, wine's drive for the host's "/"
  // The root of the current drive, not the current folder.
  const std::vector<std::wstring> expected{L"\\a.bmp", L"\\sub\\b.jpg"};
  EXPECT_EQ(List(""), expected);
  EXPECT_EQ(List("\\"), expected);
}

TEST_F(Scan, PickRandomFileDrawsOnceWithTheProgramsGeneratorAndEqualChance) {
  std::vector<int32_t> one{0};
  EXPECT_EQ(form_.PickRandomFile(one), 0);
  EXPECT_TRUE(one.empty());                            // the entry drawn is taken out
  EXPECT_EQ(form_.PickRandomFile(one), std::nullopt);  // nothing left draws nothing

  Rnd().Seed(20261220);
  Random same = Rnd();
  std::map<int32_t, int> counts;
  for (int draw = 0; draw < 7000; ++draw) {
    const double r = same.Next();  // the draw that the pick takes
    std::vector<int32_t> every{0, 1, 2, 3, 4, 5, 6};
    const int32_t index = form_.PickRandomFile(every).value();
    ++counts[index];
    // Entry i stands for the draws from i / 7 up to (i + 1) / 7, as over the whole list.
    ASSERT_TRUE(index <= r * 7 && r * 7 < index + 1) << draw << ": " << r << " gave " << index;
  }
  for (int32_t entry = 0; entry < 7; ++entry) {
    EXPECT_NEAR(counts[entry], 1000, 150) << entry;  // five standard deviations
  }
}

TEST_F(Scan, ARandomChangeThatCanLoadNoPictureNamesTheFirstDrawnAndTheNumber) {
  Files({"a.jpg", "b.bmp", "c.jpg"});  // empty files: none is a picture
  const std::vector<std::wstring> paths = Paths({"a.jpg", "b.bmp", "c.jpg"});
  WpConfig config;
  config.Folder = top_.Path();
  std::set<std::wstring> named;
  // Seeds whose first draws differ, so that naming the last file tried shows.
  for (const int32_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    Rnd().Seed(seed);
    Random same = Rnd();
    const std::wstring first = paths[static_cast<size_t>(DrawIndex(same.Next(), 3))];
    try {
      HistoryRecord history;
      form_.ChangeRandom(config, history, /*dark=*/false, {});
      ADD_FAILURE() << "no picture can be applied";
    } catch (const KivoError& error) {
      EXPECT_EQ(error.TextId(), IDS_LOADFAILED);
      EXPECT_EQ(error.WideSubject(), first) << seed;
      ASSERT_TRUE(error.GetNote()) << seed;
      EXPECT_EQ(error.GetNote()->TextId, IDS_PASSEDOVER);
      EXPECT_EQ(error.GetNote()->Value, "3");
      named.insert(first);
    }
  }
  EXPECT_GT(named.size(), 1u) << "the seeds drew the same file first";
}

// Run alone, so that the program's generator has drawn nothing before.
TEST(Seed, SeedRandomSeedsTheProgramsGenerator) {
  SeedRandom();
  // SeedRandom draws twice after seeding.
  Random unseeded;
  unseeded.Next();
  unseeded.Next();
  EXPECT_NE(Rnd().Next(), unseeded.Next());
}

// A photo whose name the code page cannot hold keeps its orientation: its head
// is read by the UTF-16 path, never through the ANSI text (which names nothing)
// or a short name, which Windows' data drives since Windows 8 do not have.
TEST_F(Scan, PhotosNamedOutsideTheCodePageKeepTheirOrientation) {
  const ComScope com;
  const std::wstring path = WideTop() + L"\\\uC0AC\uC9C4.jpg";
  // Stored 40 x 24, to be shown a quarter turn round: 24 x 40.
  WriteWide(path, kt::WithExifOrientation(
                      kt::JpegFile(40, 24, std::vector<int32_t>(40 * 24, 0x336699)), "MM", 6));
  const ShortNameLookups lookups;
  Picture picture;
  picture.Load(path);
  EXPECT_EQ(picture.Width(), 24);
  EXPECT_EQ(picture.Height(), 40);
  EXPECT_EQ(lookups.Count(), 0);
}

// Where the decoders answer that they know no format for a file (as Wine's PNG
// decoder does for a cut file; Wine's factory itself gives another code for a
// file that no decoder claims), the file is called damaged only when a
// decoder's signature starts it; any other file is no picture.
TEST_F(Scan, AnUnknownFormatIsDamagedOnlyUnderADecodersSignature) {
  const ComScope com;
  const auto unknown = [](IWICImagingFactory&, const std::wstring&, IWICBitmapDecoder** decoder) {
    *decoder = nullptr;
    return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
  };
  const struct {
    const char* name;
    std::string bytes;
    HRESULT reason;
  } cases[] = {
      {"notes.png", "these are notes, not a picture", WINCODEC_ERR_UNKNOWNIMAGEFORMAT},
      {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), WINCODEC_ERR_BADIMAGE},
      {"cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), WINCODEC_ERR_BADIMAGE},
  };
  for (const auto& c : cases) {
    kt::WriteFileBytes(top_ / c.name, c.bytes);
    Picture picture;
    try {
      picture.Load(kt::Widen(CP_ACP, top_ / c.name), unknown);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const KivoError& e) {
      EXPECT_EQ(e.Code(), std::optional<uint32_t>(static_cast<uint32_t>(c.reason))) << c.name;
    }
  }
}

}  // namespace
