// When no folder is set, and which Pictures folder may stand in for it.
#include "FolderRules.h"

namespace {

// The file attributes' values.
constexpr uint32_t kInvalid = 0xFFFFFFFF, kDirectory = 0x10, kReparsePoint = 0x400,
                   kOffline = 0x1000;

bool IsFolderHere(uint32_t attributes) {
  return attributes != kInvalid && (attributes & kDirectory) != 0 && (attributes & kOffline) == 0;
}

}  // namespace

bool NamesNoFolder(std::string_view folder) {
  return folder.find_first_not_of(' ') == std::string_view::npos;
}

bool IsUsablePicturesFolder(uint32_t attributes, uint32_t reparseTag, uint32_t targetAttributes) {
  // The cloud files' tags IO_REPARSE_TAG_CLOUD to IO_REPARSE_TAG_CLOUD_F differ
  // in bits 12 to 15 alone; bit 29 marks a name surrogate (IsReparseTagNameSurrogate).
  constexpr uint32_t kCloudTag = 0x9000001A, kCloudTagMask = 0xFFFF0FFF,
                     kNameSurrogate = 0x20000000;
  if (!IsFolderHere(attributes)) return false;
  if ((attributes & kReparsePoint) == 0 || (reparseTag & kCloudTagMask) == kCloudTag) return true;
  return (reparseTag & kNameSurrogate) != 0 && IsFolderHere(targetAttributes);
}
