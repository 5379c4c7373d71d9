#pragma once

#include <cstdint>
#include <string>

// The play-time limit's notice of a code (1 to 4; others give an empty text). Code 4 links to the publisher's
// identity-verification page, a setting of config/Game.ini ([Links] IdentityVerify).
std::string playTimeNoticeText(uint8_t code);
