// Windows' light or dark mode, as the user's theme values in the registry keep it.
#pragma once

// True when Windows is dark (IsDarkTheme over the user's Personalize values).
// Read at every call: a switch is announced only to running windows, so the
// runner follows it at its next change.
bool WindowsIsDark();
