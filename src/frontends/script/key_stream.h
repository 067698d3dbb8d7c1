#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontends/script/script_front_end.h"

namespace hollowmere {

// Keys written as bytes, so that one file format serves the tests' and the
// benchmarks' key scripts and the fuzzer's inputs, and every byte string
// means something:
//   0x0A (line feed)  ends the burst: what follows is typed at the next wait;
//   0x00 then X       the extended key with scan code X;
//   any other byte B  the one-character key U+00BB (0x0D Enter, 0x08 Backspace,
//                     0x09 Tab, 0x1B Escape, 0x80 to 0xFF the Latin-1 letters).
// A 0x00 at the very end is dropped. The line feed is a key the line editor
// refuses anyway, so giving it this meaning loses nothing a player could do.
std::vector<ScriptFrontEnd::Burst> parse_key_stream(std::span<const std::byte> bytes);

// The bursts of a key file, or nothing if it cannot be read.
std::optional<std::vector<ScriptFrontEnd::Burst>> read_key_file(const std::string& path);

}  // namespace hollowmere
