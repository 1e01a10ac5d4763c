// The shuffle's round over the list of one change: every picture of the list once
// before any comes again, drawn with equal chance among those not yet shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ShuffleRound {
 public:
  // keys: the path hash of each list entry, in the list's order; shown: the round
  // that RoundOf gives for the list's folder, in any order, hashes no longer
  // listed included; showing: the hashes of the pictures that the desktop shows now.
  ShuffleRound(std::vector<uint64_t> keys, const std::vector<uint64_t>& shown,
               const std::vector<uint64_t>& showing);

  // The index of an entry not yet shown in this round nor taken in this change,
  // each with equal chance by r in [0, 1), counted as shown from then on. One
  // that the desktop shows now is drawn only when the round has no other left
  // (a round that ran out in the middle of the last change left the pictures
  // taken before that in this one). Once every entry has been shown, a new round
  // starts. An entry comes twice in one change only when the list has no other.
  // -1 when no entry can be drawn.
  // With fits (not empty) the draw is among the entries that fit, whose round
  // goes on on its own: once all of them have been shown they alone start
  // again, and the entries that do not fit are neither drawn nor counted.
  int32_t Draw(double r, const std::vector<bool>& fits = {});

  // Counts an entry as shown in this round and keeps it out of every draw of
  // this change: a picture that cannot be loaded.
  void PassOver(int32_t index);

  // The round to keep: the hashes of the listed entries shown in it, ascending.
  std::vector<uint64_t> Shown() const;

 private:
  // What a draw asks of an entry, in the order of preference: a draw takes the
  // first level that allows any entry. None allows one passed over in this change.
  enum class Level {
    LeftOffDesktop,  // left in the round and not on the desktop
    Left,            // left in the round
    OffDesktop,      // the round is over for this change: a repeat, but not of the desktop
    NotTaken,        // anything not yet taken in this change
    Any,             // fewer entries than monitors
  };
  static constexpr Level kLevels[] = {Level::LeftOffDesktop, Level::Left, Level::OffDesktop,
                                      Level::NotTaken, Level::Any};
  bool Allowed(Level level, size_t i) const;
  // The entries that fit of the first level that allows any of them.
  std::vector<int32_t> Candidates(const std::vector<bool>& fits) const;

  std::vector<uint64_t> keys_;
  std::vector<bool> shown_;    // shown in this round
  std::vector<bool> taken_;    // taken in this change
  std::vector<bool> passed_;   // passed over in this change
  std::vector<bool> showing_;  // on the desktop now
};
