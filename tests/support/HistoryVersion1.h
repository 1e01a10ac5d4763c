// The bytes of a history file of version 1, which kept one round for whatever
// folder was walked: what an earlier kivoshow left, for the tests of reading it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "HistoryFormat.h"
#include "SealedBytes.h"

namespace kt {

inline std::string HistoryVersion1(const std::vector<HistoryChange>& changes,
                                   std::vector<uint64_t> round) {
  std::string out = "KivoHist";
  const auto number = [&](uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  number(1, 4);
  number(changes.size(), 4);
  for (const HistoryChange& change : changes) {
    number(change.Time, 8);
    number(change.Pictures.size(), 2);
    for (const std::wstring& path : change.Pictures) {
      number(path.size(), 2);
      for (const wchar_t unit : path) number(static_cast<uint16_t>(unit), 2);
    }
  }
  std::sort(round.begin(), round.end());
  number(round.size(), 4);
  for (size_t i = 0; i < round.size(); ++i) {
    uint64_t step = i == 0 ? round[0] : round[i] - round[i - 1];
    do {
      const auto low = static_cast<char>(step & 0x7F);
      step >>= 7;
      out.push_back(static_cast<char>(step != 0 ? (low | 0x80) : low));
    } while (step != 0);
  }
  return Sealed(out);
}

}  // namespace kt
