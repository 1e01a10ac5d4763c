// The history file on the platform: the hash that knows a name in any case, the
// file replaced whole or not at all, and files that are no history; the list of
// excluded pictures beside it.
#include <gtest/gtest.h>

#include <optional>

#include "AppDataSupport.h"
#include "AtomicFile.h"
#include "Exclusions.h"
#include "History.h"
#include "TestSupport.h"
#include "WinHandles.h"

namespace {

std::wstring Wide(const std::string& text) {
  return kt::Widen(CP_ACP, text);
}

}  // namespace

TEST(PathKey, OneNameInAnyCaseOneKey) {
  const struct {
    const wchar_t *a, *b;
    bool same;
  } cases[] = {
      {L"C:\\Pics\\a.jpg", L"c:\\PICS\\A.JPG", true},
      {L"C:\\\u00e4\u00f6\\\u03b1.jpg", L"C:\\\u00c4\u00d6\\\u0391.JPG", true},  // Latin-1, Greek
      {L"C:\\\uff41.jpg", L"C:\\\uff21.jpg", true},                              // full width
      {L"C:\\\u5199\u771f.jpg", L"C:\\\u5199\u771f.JPG", true},
      {L"C:\\a.jpg", L"C:\\b.jpg", false},
      {L"C:\\a.jpg", L"C:\\a.jpg ", false},
      {L"C:\\\u5199.jpg", L"C:\\\u771f.jpg", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathKey(c.a) == PathKey(c.b), c.same) << kt::Narrow(CP_UTF8, c.a);
  }
}

TEST(ReplaceFileWhole, AFailedWriteLeavesTheOldFileWhole) {
  const kt::TempDir folder;
  const std::string path = folder / "History.dat";
  kt::WriteFileBytes(path, "the old file");
  const std::string bytes(300 * 1024, 'n');
  int pieces = 0;
  // The first piece reaches the new file, then the disk is full.
  const PieceWriter failsSecond = [&](HANDLE file, std::string_view piece) {
    return ++pieces == 1 && WritePiece(file, piece);
  };
  EXPECT_FALSE(ReplaceFileWhole(Wide(path), bytes, failsSecond));
  EXPECT_EQ(pieces, 2);
  EXPECT_EQ(kt::ReadFileBytes(path), "the old file");
  EXPECT_FALSE(kt::PathExists(path + ".new"));

  EXPECT_TRUE(ReplaceFileWhole(Wide(path), bytes));
  EXPECT_EQ(kt::ReadFileBytes(path), bytes);
  EXPECT_FALSE(kt::PathExists(path + ".new"));
}

// A new file left by a write that never ended is replaced, whatever its
// attributes; one that another writer holds open fails this write alone.
TEST(ReplaceFileWhole, TheNewFileOfAnotherWrite) {
  const kt::TempDir folder;
  const std::string path = folder / "History.dat", fresh = path + ".new";
  for (const DWORD attributes : {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_READONLY,
                                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}) {
    kt::WriteFileBytes(path, "the old file");
    kt::WriteFileBytes(fresh, "left over");
    ASSERT_TRUE(SetFileAttributesA(fresh.c_str(), attributes));
    EXPECT_TRUE(ReplaceFileWhole(Wide(path), "the new file")) << attributes;
    EXPECT_EQ(kt::ReadFileBytes(path), "the new file") << attributes;
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << attributes;
    EXPECT_FALSE(kt::PathExists(fresh)) << attributes;
  }
  const UniqueFile other = AdoptFile(CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(other);
  EXPECT_FALSE(ReplaceFileWhole(Wide(path), "a second writer"));
  EXPECT_EQ(kt::ReadFileBytes(path), "the new file");
  EXPECT_TRUE(kt::PathExists(fresh));
}

TEST(HistoryFile, WrittenInAFolderItMakesAndReadBack) {
  const kt::TempDir folder;
  const std::wstring path = Wide(folder / "Kivorama\\History.dat");
  HistoryRecord record;
  AddChange(record, {HistoryTimeNow(), {L"C:\\\u5199\u771f\\a.jpg", L"C:\\b.bmp"}});
  record.Rounds = {{PathKey(L"C:\\pics"), {PathKey(L"C:\\b.bmp")}}};
  ASSERT_TRUE(WriteHistoryFile(path, record));
  EXPECT_EQ(ReadHistoryFile(path), record);
}

TEST(HistoryFile, WhatIsNoHistoryReadsAsNone) {
  const kt::TempDir folder;
  const std::string path = folder / "History.dat";
  EXPECT_EQ(ReadHistoryFile(Wide(path)), HistoryRecord{});  // missing
  kt::WriteFileBytes(path, "");
  EXPECT_EQ(ReadHistoryFile(Wide(path)), HistoryRecord{});
  kt::WriteFileBytes(path, std::string(5 * 1024 * 1024, 'x'));  // larger than any history
  EXPECT_EQ(ReadHistoryFile(Wide(path)), HistoryRecord{});
  DeleteFileA(path.c_str());
  kt::MakeDir(path);
  EXPECT_EQ(ReadHistoryFile(Wide(path)), HistoryRecord{});
  HistoryRecord record;
  AddChange(record, {1, {L"C:\\a.jpg"}});
  EXPECT_FALSE(WriteHistoryFile(Wide(path), record));  // the folder stays
  EXPECT_FALSE(WriteHistoryFile(L"", record));
}

TEST(ExclusionsFile, WhateverStandsThereExcludesNothingAndIsNotLost) {
  const kt::TempDir folder;
  const std::string path = folder / "Excluded.txt";
  const std::wstring wide = Wide(path);
  // Shift-JIS, a NUL and bytes no text has, none of it a line that counts.
  const std::string noise("\x8E\xCA\x90\x5E\r\n\xFF\0\x01\\a.jpg\n", 16);
  const std::string line = "C:\\\xE5\x86\x99\xE7\x9C\x9F.JPG\r\n";
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: no file
    bool folder;
    std::optional<std::string> written;  // none: not to be replaced
  } cases[] = {
      {"missing", std::nullopt, false, "\xEF\xBB\xBF" + line},
      {"random bytes", noise, false, noise + line},
      {"larger than any list", std::string(5 * 1024 * 1024, 'x'), false, std::nullopt},
      {"a folder", std::nullopt, true, std::nullopt},
  };
  for (const auto& c : cases) {
    kt::RemoveTree(path);
    if (c.bytes) kt::WriteFileBytes(path, *c.bytes);
    if (c.folder) kt::MakeDir(path);
    const std::optional<ExclusionList> list = ReadExclusionsFile(wide);
    ASSERT_EQ(list.has_value(), c.written.has_value()) << c.what;
    if (!list) continue;
    EXPECT_TRUE(ExcludedPictures(*list).Empty()) << c.what;
    ExclusionList more = *list;
    ASSERT_EQ(AddExclusion(more, L"C:\\\u5199\u771f.JPG"), AddResult::Added);
    ASSERT_TRUE(WriteExclusionsFile(wide, more)) << c.what;
    EXPECT_EQ(kt::ReadFileBytes(path), *c.written) << c.what;
  }
  // The folder stays.
  EXPECT_FALSE(WriteExclusionsFile(wide, ExclusionList{}));
  EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ExclusionsFile, BesideTheHistoryInAFolderItMakes) {
  const kt::LocalAppDataGuard appData;
  const std::wstring path = ExclusionsFilePath();
  EXPECT_EQ(path, Wide(appData / "Kivorama\\Excluded.txt"));
  ExclusionList list;
  ASSERT_EQ(AddExclusion(list, L"C:\\Pics\\\u00e9t\u00e9\\"), AddResult::Added);
  ASSERT_TRUE(WriteExclusionsFile(path, list));
  // Letters past ASCII compared in the invariant upper case.
  const ExcludedSet set = ExcludedPictures(*ReadExclusionsFile(path));
  EXPECT_TRUE(set.Excludes(L"C:\\PICS\\\u00c9T\u00c9\\a.jpg"));
  EXPECT_FALSE(set.Excludes(L"C:\\PICS\\\u00c9T\u00c9.jpg"));
}
