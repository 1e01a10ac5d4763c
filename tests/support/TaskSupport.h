// The scheduled tasks as the system's scheduler gives them, and the name of the
// current user's timer task.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kt {

// The XML definition of the root folder's task of this name, as the scheduler
// returns it, or nothing when there is no such task.
std::optional<std::wstring> StoredTaskXml(const std::wstring& name);
bool TaskExists(const std::wstring& name);
// The names of the root folder's tasks, hidden ones too.
std::vector<std::wstring> StoredTasks();
// Removes the root folder's task of this name, if there is one.
void DeleteStoredTask(const std::wstring& name);

// The text of the first element of that name in a task's XML, its entities
// read. Wine keeps and returns texts unescaped, which reads the same.
std::wstring TaskElement(const std::wstring& xml, const std::wstring& name);

// Where Wine's scheduler keeps each task, as a file of its name: the tests that
// make the scheduler refuse a change lock these, which only Wine allows.
std::wstring TasksFolder();
std::wstring TaskFile(const std::wstring& name);

// The SID of the user the test runs as, as text ("S-1-5-21-…"), from this process's token.
std::wstring UserSid();
// "Kivorama " and that SID: the name of the user's timer task.
std::wstring UserTaskName();

}  // namespace kt
