#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Earlier installations kept a remembered password as exactly this many bytes: a block of the
// text, a NUL and random filler, rotated and offset byte by byte. Only read now, never written.
constexpr std::size_t kScrambledPasswordSize = 32;

// The password text of a stored value in that form, as bytes of the ANSI code page: the block's
// text up to its first NUL. The old code always wrote a NUL, but a damaged value may lack one;
// all 32 bytes are then the text, as many as the password field ever takes back.
std::string ReadScrambledPassword(const std::array<std::uint8_t, kScrambledPasswordSize>& stored);
