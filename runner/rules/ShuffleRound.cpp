// The shuffle's round: which entries are left, and the draw among them.
#include "ShuffleRound.h"

#include <algorithm>
#include <utility>

#include "HistoryFormat.h"
#include "RunnerRules.h"

// The history file keeps a round over any list that the walk makes.
static_assert(kMaxListFiles <= kMaxRoundHashes);

namespace {

// The binary search needs ascending keys; the constructor passes both lists through OrderedRound
// first.
bool Holds(const std::vector<uint64_t>& sorted, uint64_t key) {
  return std::binary_search(sorted.begin(), sorted.end(), key);
}

}  // namespace

// keys_ is declared before the flag vectors and so is initialised first; their sizes come from it,
// not from the moved parameter.
ShuffleRound::ShuffleRound(std::vector<uint64_t> keys, const std::vector<uint64_t>& shown,
                           const std::vector<uint64_t>& showing)
    : keys_(std::move(keys)),
      shown_(keys_.size()),
      taken_(keys_.size()),
      passed_(keys_.size()),
      showing_(keys_.size()) {
  const std::vector<uint64_t> round = OrderedRound(shown), now = OrderedRound(showing);
  for (size_t i = 0; i < keys_.size(); ++i) {
    shown_[i] = Holds(round, keys_[i]);
    showing_[i] = Holds(now, keys_[i]);
  }
}

int32_t ShuffleRound::Draw(double r, const std::vector<bool>& fits) {
  const auto fit = [&](size_t i) { return fits.empty() || fits[i]; };
  bool over = true;
  for (size_t i = 0; i < keys_.size() && over; ++i) over = !fit(i) || shown_[i];
  // Only fitting entries start again. With fits {1, 0, 1, 0} and entries 0 and 2 shown, those two
  // are cleared while 1 and 3 keep their marks. taken_ and passed_ stay, so a new round does not
  // forget this change's draws.
  for (size_t i = 0; i < keys_.size() && over; ++i) {
    if (fit(i)) shown_[i] = false;
  }
  std::vector<int32_t> candidates = Candidates(fits);
  // Every entry that fits may have been passed over in this change.
  if (candidates.empty() && !fits.empty()) candidates = Candidates({});
  // Reached only when the list is empty or every entry has been passed over.
  if (candidates.empty()) return -1;
  const int32_t pick =
      candidates[static_cast<size_t>(DrawIndex(r, static_cast<int32_t>(candidates.size())))];
  shown_[static_cast<size_t>(pick)] = true;
  taken_[static_cast<size_t>(pick)] = true;
  return pick;
}

std::vector<int32_t> ShuffleRound::Candidates(const std::vector<bool>& fits) const {
  std::vector<int32_t> candidates;
  // Levels are not mixed: a single entry at an earlier level is drawn before any number at later
  // ones.
  for (const Level level : kLevels) {
    for (size_t i = 0; i < keys_.size(); ++i) {
      if ((fits.empty() || fits[i]) && Allowed(level, i)) {
        candidates.push_back(static_cast<int32_t>(i));
      }
    }
    if (!candidates.empty()) break;
  }
  return candidates;
}

bool ShuffleRound::Allowed(Level level, size_t i) const {
  if (passed_[i]) return false;
  const bool left = !shown_[i] && !taken_[i];
  switch (level) {
    case Level::LeftOffDesktop:
      return left && !showing_[i];
    case Level::Left:
      return left;
    case Level::OffDesktop:
      // shown_ is ignored from this level on, which lets a picture repeat.
      return !taken_[i] && !showing_[i];
    case Level::NotTaken:
      return !taken_[i];
    case Level::Any:
      return true;
  }
  return false;
}

void ShuffleRound::PassOver(int32_t index) {
  // Marking it shown lets the round finish; an entry that can never be drawn would otherwise keep
  // it open.
  shown_[static_cast<size_t>(index)] = true;
  passed_[static_cast<size_t>(index)] = true;
}

std::vector<uint64_t> ShuffleRound::Shown() const {
  std::vector<uint64_t> round;
  // Only listed keys are gathered, so hashes of entries no longer in the list drop out here.
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (shown_[i]) round.push_back(keys_[i]);
  }
  return OrderedRound(std::move(round));
}
