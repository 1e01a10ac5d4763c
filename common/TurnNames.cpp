// The names of kivoshow's turn.
#include "TurnNames.h"

#include "UserSid.h"

std::wstring UserTurnName() {
  std::wstring sid;
  if (FAILED(CurrentUserSid(sid))) return {};
  return L"Global\\Kivorama.kivoshow." + sid;
}
