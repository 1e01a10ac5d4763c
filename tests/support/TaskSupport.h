// The scheduled tasks: as Wine's scheduler keeps them, each task a file of the
// task's name in the tasks folder, and as the scheduler itself answers; and the
// name of the current user's timer task.
#pragma once

#include <string>
#include <vector>

namespace kt {

std::wstring TasksFolder();
// The file that keeps the task of this name.
std::wstring TaskFile(const std::wstring& name);
// The names of the tasks stored, one file each.
std::vector<std::wstring> StoredTasks();

// Whether the scheduler has a task of this name in its root folder, asked as any
// program asks it (ITaskFolder::GetTask); throws when the scheduler cannot be asked.
bool TaskRegistered(const std::wstring& name);

// The SID of the user the test runs as, as text ("S-1-5-21-…"), from this process's token.
std::wstring UserSid();
// "Kivorama " and that SID: the name of the user's timer task.
std::wstring UserTaskName();

}  // namespace kt
