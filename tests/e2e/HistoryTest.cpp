// The history file on the platform: the hash that knows a name in any case, the
// file replaced whole or not at all, and files that are no history.
#include <gtest/gtest.h>

#include "AtomicFile.h"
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
  record.Round = {PathKey(L"C:\\b.bmp")};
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
