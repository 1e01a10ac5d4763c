// The first setting: the Pictures folder and every kind of picture, for a user
// who has no settings yet, and the timer again for one whose settings are kept.
#include "FirstSetting.h"

#include <windows.h>

#include "DesktopRules.h"
#include "ErrorText.h"
#include "KivoshowRun.h"
#include "PicturesFolder.h"
#include "TimerTask.h"
#include "WpConfig.h"
#include "kivoconf-rc.h"
#include "mdlWpSub.h"

namespace {

// The timer that the kept section asks for, registered unless the user has a task.
FirstSettingResult KeepTimer() {
  WpConfig record;
  LoadConfig(record);
  if (record.Interval <= 0) return FirstSettingResult::Done;
  const HRESULT result = RestoreTimerTask(record.Interval, KivoshowPath(),
                                          LoadText(GetModuleHandleW(nullptr), IDS_TASKDESCRIPTION));
  return SUCCEEDED(result) ? FirstSettingResult::Done : FirstSettingResult::TimerFailed;
}

}  // namespace

FirstSettingResult MakeFirstSetting() {
  if (HasUserSection()) return KeepTimer();
  const PicturesFolder pictures = UsablePicturesFolder();
  if (pictures.State == PicturesFolder::Answer::Untold) return FirstSettingResult::WriteFailed;
  if (pictures.State == PicturesFolder::Answer::Unusable) return FirstSettingResult::NoPictures;
  WpConfig record;
  LoadConfig(record);  // the defaults that the dialog shows without settings
  TakeFirstSetting(record, pictures.Folder);
  return SaveConfig(record) ? FirstSettingResult::Done : FirstSettingResult::WriteFailed;
}
