// Pure rules of the settings file and the desktop values.
#include "DesktopRules.h"

#include <charconv>
#include <utility>

#include "WpConfig.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::optional<int32_t> ParseRegInteger(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // At most one sign has been taken off by now. from_chars reads a minus itself, so without this
  // check "--5" would parse as -5 and then be negated to 5. It also turns away a lone sign and a
  // blank after the sign, as in "- 5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // Parse the magnitude wide so that -2147483648 is accepted.
  int64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // Digits beyond 64 bits set error; text left over, as in "12a" or "1 2", leaves end short of the
  // text's end.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t DesktopValueToInt(std::string_view text) {
  return ParseRegInteger(text).value_or(0);
}

int32_t DefaultModeFromDesktop(int32_t desktopMode) {
  switch (desktopMode) {
    case 10:  // Fill
      return wpFill;
    case 6:   // Fit
    case 22:  // Span
      return wpStretchAspect;
    default:
      return desktopMode;
  }
}

std::string DecimalText(int32_t value) {
  return std::to_string(value);
}

std::string SectionNameFrom(bool callSucceeded, std::string_view buffer) {
  if (callSucceeded) {
    const size_t nul = buffer.find('\0');
    if (nul != std::string_view::npos && nul > 0) return std::string(buffer.substr(0, nul));
  }
  return kAppTitle;
}

// Sets three fields and leaves the others alone, so record must already hold the defaults.
void TakeFirstSetting(WpConfig& record, std::string folder) {
  record.Folder = std::move(folder);
  record.AllPictures = 1;
  record.Shuffle = 1;
}

DesktopLayout LayoutForMode(int32_t mode) {
  switch (mode) {
    case wpTile:
      return {"1", "0"};
    case wpStretch:
      return {"0", "2"};
    // wpFill and wpStretchAspect end here too, so the mode cannot be recovered from the two texts.
    default:
      return {"0", "0"};
  }
}

std::string RegTextFromBuffer(std::string_view buffer, uint32_t reportedLength) {
  // The length counts the NUL: "22" is reported as 3 and yields 2 bytes. Zero must leave first,
  // since 0 - 1 would wrap and return the whole buffer.
  if (reportedLength == 0 || reportedLength > buffer.size()) return {};
  return std::string(buffer.substr(0, reportedLength - 1));
}

// Interval, Screens and Shuffle are kept for any non-zero value, even one that ScreensChoice reads
// as 0, while AllPictures is kept only when exactly 1.
std::vector<SettingWrite> SettingsWrites(const WpConfig& record) {
  return {
      {"Folder", record.Folder},
      {"Disp", DecimalText(record.Disp)},
      {"Rule", DecimalText(record.Rule)},
      {"Small", DecimalText(record.Small)},
      {"Middle", DecimalText(record.Middle)},
      {"Big", DecimalText(record.Big)},
      {"Bigger", DecimalText(record.Bigger)},
      {"DLSC", DecimalText(record.DLSC)},
      {"AutoDesktopColor", DecimalText(record.AutoDesktopColor)},
      {"Interval",
       record.Interval != 0 ? std::optional(DecimalText(record.Interval)) : std::nullopt},
      {"AllPictures", record.AllPictures == 1 ? std::optional<std::string>("1") : std::nullopt},
      {"Screens", record.Screens != 0 ? std::optional(DecimalText(record.Screens)) : std::nullopt},
      {"Shuffle", record.Shuffle != 0 ? std::optional(DecimalText(record.Shuffle)) : std::nullopt},
      {"DarkFolder", !record.DarkFolder.empty() ? std::optional(record.DarkFolder) : std::nullopt},
  };
}

bool WriteSettings(const std::vector<SettingWrite>& writes,
                   const std::function<bool(const SettingWrite&)>& write) {
  bool allWritten = true;
  for (const SettingWrite& one : writes) {
    // The call stands first in the condition so that removals are carried out too; with one.Text
    // tested first they would be skipped.
    if (!write(one) && one.Text) allWritten = false;
  }
  return allWritten;
}

int32_t ScreensChoice(int32_t stored) {
  // A stored 3 also gives 0 here, so SpansAllScreens has to be asked separately.
  return stored == 1 || stored == 2 ? stored : 0;
}

bool SpansAllScreens(int32_t stored) {
  return stored == 3;
}

DesktopLayout SpanLayout() {
  return {"0", "22"};
}
