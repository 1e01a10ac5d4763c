// kivoshow's memory of its changes: the history file it keeps whatever it finds
// there, the shuffle over runs, the way back, and the pictures never to show again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "ExclusionFormat.h"
#include "History.h"
#include "HistoryVersion1.h"
#include "KivoshowFixture.h"
#include "RunnerExit.h"
#include "WinHandles.h"
#include "frmWallpaper.h"
#include "mdlMain.h"

namespace {

class ChangeHistory : public kt::KivoshowTest {
 protected:
  ChangeHistory() {
    Configure("Folder", pictures_.Path());
    Configure("Disp", "0");  // a picture smaller than the screen is written as it is
  }

  // Solid pictures named p0.bmp, p1.bmp, … whose colour is their number + 1.
  void Pictures(int count, int from = 0, const std::string& folder = {}) {
    for (int i = from; i < from + count; ++i) {
      const std::string name =
          folder.empty() ? Name(i) : std::string(folder).append("\\").append(Name(i));
      kt::WriteBmp24(folder.empty() ? pictures_ / name : name, kt::SolidImage(4, 4, i + 1));
    }
  }
  static std::string Name(int i) {
    return std::string("p").append(std::to_string(i)).append(".bmp");
  }

  // A run that must change the wallpaper; the number of the picture it shows.
  int Change(const std::string& args = "") {
    const kt::RunResult result = Run(args);
    EXPECT_EQ(result.ExitCode, kRunnerDone) << args;
    EXPECT_TRUE(result.ErrorBoxes.empty()) << result.ErrorBoxes.front();
    return kt::ReadBmp24(Written()).At(0, 0) - 1;
  }

  HistoryRecord History() const { return ReadHistoryFile(kt::Widen(CP_ACP, HistoryPath())); }
  std::string ExclusionsPath() const { return appData_ / "Kivorama\\Excluded.txt"; }
  // Writes the list of excluded pictures as a user would.
  void Exclusions(const std::string& bytes) const {
    if (!kt::PathExists(appData_ / "Kivorama")) kt::MakeDir(appData_ / "Kivorama");
    kt::WriteFileBytes(ExclusionsPath(), bytes);
  }
  // What a run that changes nothing leaves as it was: the desktop values, the
  // bitmap they name, and the history.
  struct State {
    kt::DesktopValues Desktop;
    std::string Bitmap, BitmapBytes, HistoryBytes;
    bool operator==(const State&) const = default;
  };
  State Now() const {
    return {kt::ReadDesktop(), Written(), kt::ReadFileBytes(Written()),
            kt::ReadFileBytes(HistoryPath())};
  }
  // A /exclude that must change the wallpaper; the number of the picture it shows.
  int ExcludeShowing() { return Change("/exclude"); }
  std::string HistoryPath() const { return appData_.HistoryFile(); }
  std::wstring PicturePath(int i) const { return kt::Widen(CP_ACP, pictures_ / Name(i)); }
  // The round of the pictures folder, by which its key is known.
  uint64_t FolderKey() const { return RoundFolderKey(pictures_.Path()); }
  std::vector<uint64_t> Round() const { return RoundOf(History(), FolderKey()); }
};

// Over two rounds of runs every picture comes once in each, and the second round
// does not begin with the picture that ended the first.
TEST_F(ChangeHistory, ShuffleShowsEachPictureOnceARound) {
  Configure("Shuffle", "1");
  for (const int size : {1, 2, 5}) {
    // A folder of its own for each size: the round of another folder has no hash in common.
    const std::string folder = pictures_ / std::to_string(size);
    kt::MakeDir(folder);
    Configure("Folder", folder);
    Pictures(size, 0, folder);
    std::vector<int> shown;
    for (int run = 0; run < 2 * size; ++run) shown.push_back(Change());
    for (int round = 0; round < 2; ++round) {
      std::vector<int> one(shown.begin() + round * size, shown.begin() + (round + 1) * size);
      std::sort(one.begin(), one.end());
      for (int i = 0; i < size; ++i) EXPECT_EQ(one[i], i) << "size " << size << " round " << round;
    }
    if (size > 1) {
      EXPECT_NE(shown[size], shown[size - 1]) << size;
    }
    // Each run recorded its picture, newest first.
    const HistoryRecord history = History();
    ASSERT_GE(history.Changes.size(), static_cast<size_t>(2 * size));
    const auto path = [&](int i) { return kt::Widen(CP_ACP, folder + "\\" + Name(i)); };
    EXPECT_EQ(history.Changes[0].Pictures, std::vector<std::wstring>{path(shown.back())});
    EXPECT_EQ(history.Changes[1].Pictures,
              std::vector<std::wstring>{path(shown[shown.size() - 2])});
  }
}

TEST_F(ChangeHistory, FilesAddedOrDeletedInTheMiddleOfARound) {
  Configure("Shuffle", "1");
  Pictures(4);
  const int first = Change(), second = Change();
  // One new file; one deleted that was not shown yet, and one that was.
  Pictures(1, 4);
  int unseen = 0;
  while (unseen == first || unseen == second) ++unseen;
  kt::RemoveTree(pictures_ / Name(unseen));
  kt::RemoveTree(pictures_ / Name(first));
  // The round ends with the two listed pictures not yet shown, the new one among them.
  const int third = Change(), fourth = Change();
  std::vector<int> rest = {third, fourth}, expected;
  for (int i = 0; i < 5; ++i) {
    if (i != first && i != second && i != unseen) expected.push_back(i);
  }
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, expected);
  // The round kept only the hashes of listed files, and the next one starts afresh.
  EXPECT_EQ(Round().size(), 3u);
  EXPECT_NE(Change(), fourth);
  EXPECT_EQ(Round().size(), 1u);
}

// The history an earlier version left: its changes stay, and its one round goes
// on as the round of the folder walked.
TEST_F(ChangeHistory, TheOlderHistoryFileGoesOnWithItsRound) {
  Configure("Shuffle", "1");
  Pictures(4);
  const std::vector<HistoryChange> changes = {{7, {PicturePath(1)}}, {5, {PicturePath(0)}}};
  kt::MakeDir(appData_ / "Kivorama");
  kt::WriteFileBytes(HistoryPath(), kt::HistoryVersion1(changes, {PathKey(PicturePath(0)),
                                                                  PathKey(PicturePath(1))}));
  std::vector<int> rest = {Change(), Change()};
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<int>{2, 3}));
  const HistoryRecord history = History();
  ASSERT_EQ(history.Changes.size(), 4u);
  EXPECT_EQ(std::vector<HistoryChange>(history.Changes.begin() + 2, history.Changes.end()),
            changes);
  ASSERT_EQ(history.Rounds.size(), 1u);
  EXPECT_EQ(history.Rounds[0].Folder, FolderKey());
  EXPECT_EQ(history.Rounds[0].Shown.size(), 4u);
}

// With Shuffle 0, or any value but 1, the draw is today's, and the change is
// recorded all the same.
TEST_F(ChangeHistory, WithoutTheShuffleTodaysDrawAndTheHistoryIsWritten) {
  Pictures(7);
  // The changes made in this process write their bitmaps where the runs do.
  ASSERT_TRUE(SetEnvironmentVariableA("TEMP", temp_.Path().c_str()));
  const ComScope com;
  WpConfig config;
  config.Folder = pictures_.Path();
  // Only 1 turns the shuffle on, as only 1 ticks a box.
  for (int draw = 0; draw < 21; ++draw) {
    config.Shuffle = draw % 3 == 0 ? 0 : draw % 3 == 1 ? 2 : -1;
    Random same = Rnd();
    frmWallpaper form;
    HistoryRecord history;
    history.Rounds = {{FolderKey(), {1, 2, 3}}};
    const std::vector<std::wstring> shown = form.ChangeRandom(config, history, /*dark=*/false, {});
    ASSERT_EQ(form.lstFiles.size(), 7u);
    EXPECT_EQ(shown, std::vector<std::wstring>{
                         form.lstFiles[static_cast<size_t>(DrawIndex(same.Next(), 7))]});
    EXPECT_EQ(history.Rounds, (std::vector<FolderRound>{{FolderKey(), {1, 2, 3}}}));  // untouched
  }
  const int shown = Change();
  const HistoryRecord history = History();
  ASSERT_EQ(history.Changes.size(), 1u);
  EXPECT_EQ(history.Changes[0].Pictures, std::vector<std::wstring>{PicturePath(shown)});
  EXPECT_TRUE(history.Rounds.empty());
}

// A picture that cannot be loaded is passed over, and counts as shown in the
// round: when it was the last one left, the round is over, and the new one
// begins with the picture that is not showing.
TEST_F(ChangeHistory, APicturePassedOverCountsAsShown) {
  ASSERT_TRUE(SetEnvironmentVariableA("TEMP", temp_.Path().c_str()));
  const ComScope com;
  Pictures(3);
  const std::string whole = kt::ReadFileBytes(pictures_ / Name(0));
  WpConfig config;
  config.Folder = pictures_.Path();
  config.Shuffle = 1;
  const struct {
    const char* what;
    std::string bytes;
    bool opens;
  } cases[] = {
      {"damaged", "BM damaged", false},
      // Opened, and failing while its rows are read.
      {"cut short in its rows", whole.substr(0, whole.size() - 20), true},
  };
  for (const auto& c : cases) {
    kt::WriteFileBytes(pictures_ / Name(0), c.bytes);
    if (c.opens) {
      frmWallpaper opener;
      ASSERT_NO_THROW(opener.LoadPicture(PicturePath(0))) << c.what;
    }
    for (int run = 0; run < 5; ++run) {
      HistoryRecord history;
      history.Changes = {{1, {PicturePath(2)}}};
      history.Rounds = {{FolderKey(), {PathKey(PicturePath(1)), PathKey(PicturePath(2))}}};
      frmWallpaper form;
      EXPECT_EQ(form.ChangeRandom(config, history, /*dark=*/false, {}),
                std::vector<std::wstring>{PicturePath(1)})
          << c.what;
      EXPECT_EQ(history.Rounds,
                (std::vector<FolderRound>{{FolderKey(), {PathKey(PicturePath(1))}}}))
          << c.what;
    }
  }
}

// The desktop shows the pictures of the newest change: a round that begins
// leaves them for the last, whatever older changes showed.
TEST_F(ChangeHistory, ThePicturesShowingAreTheNewestChanges) {
  ASSERT_TRUE(SetEnvironmentVariableA("TEMP", temp_.Path().c_str()));
  const ComScope com;
  Pictures(2);
  WpConfig config;
  config.Folder = pictures_.Path();
  config.Shuffle = 1;
  for (const bool roundOver : {false, true}) {
    for (int run = 0; run < 5; ++run) {
      HistoryRecord history;
      history.Changes = {{2, {PicturePath(0)}}, {1, {PicturePath(1)}}};
      if (roundOver) {
        history.Rounds = {{FolderKey(), {PathKey(PicturePath(0)), PathKey(PicturePath(1))}}};
      }
      frmWallpaper form;
      EXPECT_EQ(form.ChangeRandom(config, history, /*dark=*/false, {}),
                std::vector<std::wstring>{PicturePath(1)})
          << roundOver;
    }
  }
}

// Whatever stands where the history file should be, the change is made with no
// box, and the file is sound afterwards wherever it can be written.
TEST_F(ChangeHistory, NoFileInThePlaceOfTheHistoryStopsAChange) {
  Configure("Shuffle", "1");
  Pictures(3);
  Change();
  const std::string sound = kt::ReadFileBytes(HistoryPath());
  std::string otherVersion = sound;
  otherVersion[8] = '\x03';
  const kt::StandIn cases[] = {
      {"missing", std::nullopt, false, false},
      {"empty", "", false, false},
      {"cut in half", sound.substr(0, sound.size() / 2), false, false},
      {"random bytes", kt::RandomBytes(sound.size(), 29), false, false},
      {"another version", otherVersion, false, false},
      {"a folder", std::nullopt, true, false},
      {"read-only", sound, false, true},
  };
  for (const auto& c : cases) {
    kt::PutInPlace(HistoryPath(), c);
    const int shown = Change();
    EXPECT_EQ(kt::ReadBmp24(Written()).At(0, 0), shown + 1) << c.what;
    if (c.folder) {
      EXPECT_TRUE(GetFileAttributesA(HistoryPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    } else if (c.readOnly) {
      EXPECT_EQ(kt::ReadFileBytes(HistoryPath()), sound) << c.what;
      // Writable again, the next run replaces it.
      SetFileAttributesA(HistoryPath().c_str(), FILE_ATTRIBUTE_NORMAL);
      const int next = Change();
      ASSERT_EQ(History().Changes.size(), 2u);
      EXPECT_EQ(History().Changes[0].Pictures, std::vector<std::wstring>{PicturePath(next)});
    } else {
      const HistoryRecord history = History();
      ASSERT_EQ(history.Changes.size(), 1u) << c.what;
      EXPECT_EQ(history.Changes[0].Pictures, std::vector<std::wstring>{PicturePath(shown)});
      EXPECT_EQ(RoundOf(history, FolderKey()).size(), 1u) << c.what;
    }
    EXPECT_FALSE(kt::PathExists(HistoryPath() + ".new")) << c.what;
  }
  // The folder refused: no Kivorama folder can be made.
  kt::RemoveTree(appData_ / "Kivorama");
  {
    const kt::ImmutableFile refused(appData_.Path());
    const int shown = Change();
    EXPECT_EQ(kt::ReadBmp24(Written()).At(0, 0), shown + 1);
    EXPECT_FALSE(kt::PathExists(appData_ / "Kivorama"));
  }
  Change();
  EXPECT_EQ(History().Changes.size(), 1u);
}

// The new file of a write that never ended, left read-only, is replaced; one
// that another writer holds open costs the change nothing but its record.
TEST_F(ChangeHistory, TheNewFileOfAnotherWriteStopsNoChange) {
  Pictures(3);
  const std::string fresh = HistoryPath() + ".new";
  Change();
  kt::WriteFileBytes(fresh, "left over");
  ASSERT_TRUE(SetFileAttributesA(fresh.c_str(), FILE_ATTRIBUTE_READONLY));
  Change();
  ASSERT_EQ(History().Changes.size(), 2u);
  EXPECT_EQ(GetFileAttributesA(HistoryPath().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  {
    const UniqueFile other = AdoptFile(CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr,
                                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(other);
    const int shown = Change();
    EXPECT_EQ(kt::ReadBmp24(Written()).At(0, 0), shown + 1);
    EXPECT_EQ(History().Changes.size(), 2u);
  }
  Change();
  EXPECT_EQ(History().Changes.size(), 3u);
}

// Back applies the change before the current one exactly as it was composed, and
// walks further back each time, until there is nothing earlier.
TEST_F(ChangeHistory, BackAppliesTheChangeBeforeAsItWasComposed) {
  Configure("Disp", "3");  // the composed tile
  const std::string a = Picture("a.bmp", kt::DistinctImage(37, 23));
  const std::string b = Picture("b.bmp", kt::DistinctImage(20, 50));
  ASSERT_EQ(Run(a).ExitCode, kRunnerDone);
  const std::string composedA = kt::ReadFileBytes(Written());
  ASSERT_EQ(Run(b).ExitCode, kRunnerDone);
  ASSERT_NE(kt::ReadFileBytes(Written()), composedA);

  const kt::RunResult back = Run("/BACK");
  EXPECT_EQ(back.ExitCode, kRunnerDone);
  EXPECT_TRUE(back.ErrorBoxes.empty());
  EXPECT_EQ(kt::ReadFileBytes(Written()), composedA);
  const HistoryRecord history = History();
  ASSERT_EQ(history.Changes.size(), 1u);
  EXPECT_EQ(history.Changes[0].Pictures, std::vector<std::wstring>{kt::Widen(CP_ACP, a)});

  const kt::DesktopValues before = kt::ReadDesktop();
  const std::string written = Written();
  const kt::RunResult nothing = Run(" /back ");
  EXPECT_EQ(nothing.ExitCode, kRunnerNothingToApply);
  EXPECT_TRUE(nothing.ErrorBoxes.empty());
  EXPECT_EQ(kt::ReadDesktop(), before);
  EXPECT_EQ(kt::ReadFileBytes(written), composedA);
  EXPECT_EQ(History(), history);
}

// A change of two monitors applied again where one picture goes everywhere is
// recorded as that picture alone: the other is no longer on the desktop.
TEST_F(ChangeHistory, BackRecordsThePicturesItShowed) {
  Pictures(5);
  const HistoryRecord kept{
      {{3, {PicturePath(3)}}, {2, {PicturePath(1), PicturePath(2)}}, {1, {PicturePath(4)}}}, {}};
  // Wine has one monitor: under every Screens value the first picture goes everywhere.
  for (const char* screens : {"0", "1", "2"}) {
    Configure("Screens", screens);
    ASSERT_TRUE(WriteHistoryFile(kt::Widen(CP_ACP, HistoryPath()), kept));
    EXPECT_EQ(Change("/back"), 1) << screens;
    const HistoryRecord history = History();
    ASSERT_EQ(history.Changes.size(), 2u) << screens;
    EXPECT_EQ(history.Changes[0], (HistoryChange{2, {PicturePath(1)}})) << screens;
    EXPECT_EQ(history.Changes[1], kept.Changes[2]) << screens;
  }
}

TEST_F(ChangeHistory, BackPassesOverChangesWhoseFilesAreGoneOrDamagedAndLeavesTheRound) {
  Configure("Shuffle", "1");
  Pictures(4);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Run(pictures_ / Name(i)).ExitCode, kRunnerDone);
  Change();
  ASSERT_EQ(History().Changes.size(), 5u);
  const std::vector<FolderRound> rounds = History().Rounds;
  kt::RemoveTree(pictures_ / Name(3));
  kt::WriteFileBytes(pictures_ / Name(1), "BM damaged");
  // The random change is the current one; the change of p3 is passed over, its
  // file being gone, and then the one of p1, which cannot be loaded.
  EXPECT_EQ(Change("/back"), 2);
  EXPECT_EQ(History().Rounds, rounds);
  EXPECT_EQ(History().Changes.size(), 3u);
  EXPECT_EQ(Change("/back"), 0);
  ASSERT_EQ(History().Changes.size(), 1u);
  const kt::RunResult nothing = Run("/back");
  EXPECT_EQ(nothing.ExitCode, kRunnerNothingToApply);
  EXPECT_TRUE(nothing.ErrorBoxes.empty());
}

// /exclude puts the main monitor's picture on the list and shows another in its
// place; no later change shows it, with the shuffle or without, and the round
// never counts it as shown.
TEST_F(ChangeHistory, AnExcludedPictureIsGoneFromLaterChanges) {
  Pictures(4);
  for (const char* shuffle : {"0", "1"}) {
    SCOPED_TRACE(std::string("Shuffle ") + shuffle);
    Configure("Shuffle", shuffle);
    kt::RemoveTree(ExclusionsPath());
    const int first = Change();
    const int excluded = Change();
    const size_t changes = History().Changes.size();
    const int next = ExcludeShowing();
    EXPECT_NE(next, excluded);
    EXPECT_EQ(kt::ReadFileBytes(ExclusionsPath()),
              "\xEF\xBB\xBF" + kt::Narrow(CP_UTF8, PicturePath(excluded)) + "\r\n");
    // The excluded change gave its place to the new one.
    HistoryRecord history = History();
    ASSERT_EQ(history.Changes.size(), changes);
    EXPECT_EQ(history.Changes[0].Pictures, std::vector<std::wstring>{PicturePath(next)});
    EXPECT_EQ(history.Changes[1].Pictures, std::vector<std::wstring>{PicturePath(first)});
    std::vector<int> shown = {next};
    for (int run = 0; run < 8; ++run) {
      shown.push_back(Change());
      EXPECT_NE(shown.back(), excluded);
      if (shuffle[0] == '1') {
        const std::vector<uint64_t> round = Round();
        EXPECT_EQ(std::count(round.begin(), round.end(), PathKey(PicturePath(excluded))), 0);
      }
    }
    if (shuffle[0] == '1') {
      // Rounds of the three pictures left: the first began before the exclusion.
      std::vector<int> rounds = {first, shown[0], shown[1]};
      rounds.insert(rounds.end(), shown.begin() + 2, shown.begin() + 8);
      for (size_t start = 0; start < rounds.size(); start += 3) {
        std::vector<int> one(rounds.begin() + static_cast<std::ptrdiff_t>(start),
                             rounds.begin() + static_cast<std::ptrdiff_t>(start) + 3);
        std::sort(one.begin(), one.end());
        EXPECT_EQ(std::adjacent_find(one.begin(), one.end()), one.end()) << start;
      }
    }
  }
}

// Lines written by hand: a folder line takes in every picture below it, in any
// case and with blanks around, and no other folder whose name it begins; lines
// that are no path are passed over and kept.
TEST_F(ChangeHistory, AFolderOnTheListLeavesOutWhatIsBelowIt) {
  kt::MakeDir(pictures_ / "a");
  kt::MakeDir(pictures_ / "ab");
  Pictures(1, 0);
  Pictures(1, 1, pictures_ / "a");
  Pictures(1, 2, pictures_ / "ab");
  std::string upper = pictures_ / "A\\";
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  const std::string list = "a\\p2.bmp\r\n\xFF\xFE\r\n  " + upper + "\t\r\n";
  Exclusions(list);
  for (const char* shuffle : {"0", "1"}) {
    Configure("Shuffle", shuffle);
    std::set<int> shown;
    for (int run = 0; run < 8; ++run) shown.insert(Change());
    EXPECT_EQ(shown, (std::set<int>{0, 2})) << "Shuffle " << shuffle;
  }
  // Excluding one more keeps every line as it was.
  const int next = ExcludeShowing();
  EXPECT_EQ(kt::ReadFileBytes(ExclusionsPath()).substr(0, list.size()), list);
  EXPECT_EQ(Change(), next);
}

// Back passes over a change whose picture is excluded, as over one whose file
// is gone.
TEST_F(ChangeHistory, BackPassesOverAnExcludedPicture) {
  Pictures(3);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Run(pictures_ / Name(i)).ExitCode, kRunnerDone);
  std::string path = kt::Narrow(CP_UTF8, PicturePath(1));
  std::transform(path.begin(), path.end(), path.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  Exclusions(path + "\n");
  EXPECT_EQ(Change("/back"), 0);
  EXPECT_EQ(History().Changes.size(), 1u);
}

// With no other picture left, /exclude writes the list and changes nothing else;
// a random change then finds nothing, and a picture named on the command line is
// still applied, and stays on the list.
TEST_F(ChangeHistory, TheOnlyPictureExcluded) {
  const kt::RunResult none = Run("/exclude");
  EXPECT_EQ(none.ExitCode, kRunnerNothingToApply);  // nothing showing yet
  EXPECT_TRUE(none.ErrorBoxes.empty());
  EXPECT_FALSE(kt::PathExists(ExclusionsPath()));

  Pictures(1);
  Change();
  const State before = Now();
  for (const char* args : {"/Exclude", ""}) {
    const kt::RunResult result = Run(args);
    EXPECT_EQ(result.ExitCode, kRunnerNothingToApply) << args;
    EXPECT_TRUE(result.ErrorBoxes.empty()) << args;
    EXPECT_TRUE(Now() == before) << args;
  }
  const std::string list = kt::ReadFileBytes(ExclusionsPath());
  EXPECT_EQ(list, "\xEF\xBB\xBF" + kt::Narrow(CP_UTF8, PicturePath(0)) + "\r\n");
  EXPECT_EQ(Change(pictures_ / Name(0)), 0);
  EXPECT_EQ(kt::ReadFileBytes(ExclusionsPath()), list);
  EXPECT_EQ(History().Changes.size(), 2u);
}

// A list that cannot be changed ends /exclude with the error box, and nothing
// else changes: the wallpaper, the history and the list stay as they were.
TEST_F(ChangeHistory, AListThatCannotBeWrittenChangesNothing) {
  Pictures(2);
  std::string full;
  for (size_t i = 0; i < kMaxExclusions; ++i) {
    full.append("C:\\x\\").append(std::to_string(i)).append(".jpg\r\n");
  }
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: a folder in its place
    bool readOnly;
    const char* boxHas;  // in the Japanese box
  } cases[] = {
      {"read-only", "C:\\x.jpg\r\n", true, "一覧を書き込めない"},
      {"a folder", std::nullopt, false, "一覧を書き込めない"},
      {"full", full, false, "4096 件でいっぱい"},
  };
  for (const auto& c : cases) {
    kt::RemoveTree(ExclusionsPath());
    Change();
    if (c.bytes) {
      Exclusions(*c.bytes);
    } else {
      kt::MakeDir(ExclusionsPath());
    }
    if (c.readOnly) SetFileAttributesA(ExclusionsPath().c_str(), FILE_ATTRIBUTE_READONLY);
    const State before = Now();
    const kt::RunResult result = Run("/exclude");
    EXPECT_EQ(result.ExitCode, kRunnerError) << c.what;
    ASSERT_EQ(result.ErrorBoxes.size(), 1u) << c.what;
    EXPECT_NE(result.ErrorBoxes[0].find(c.boxHas), std::string::npos) << result.ErrorBoxes[0];
    EXPECT_TRUE(Now() == before) << c.what;
    if (c.bytes) {
      EXPECT_EQ(kt::ReadFileBytes(ExclusionsPath()), *c.bytes) << c.what;
    }
    SetFileAttributesA(ExclusionsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
