#pragma once

#include <array>
#include <string_view>

namespace hollowmere {

// The texts of the object screens and the ending. No line is longer than
// 79 characters, so none of them wraps on the 80-column screen.
using Lines1 = std::array<std::string_view, 1>;
using Lines2 = std::array<std::string_view, 2>;
using Lines3 = std::array<std::string_view, 3>;
using Lines5 = std::array<std::string_view, 5>;
using Lines8 = std::array<std::string_view, 8>;

extern const Lines1 diary_cover_text;         // EXAMINE DIARY
extern const Lines1 cellar_door_text;         // EXAMINE CELLAR DOOR
extern const Lines2 cellar_text;              // EXAMINE CELLAR
extern const Lines3 teddy_bears_text;         // EXAMINE TEDDY BEARS
extern const Lines1 pictures_of_kids_text;    // EXAMINE PICTURE'S OF KIDS, EXAMINE PICTURES OF KIDS
extern const Lines2 music_box_text;           // EXAMINE MUSIC BOX
extern const Lines3 blood_messages_text;      // EXAMINE MESSAGES
extern const Lines1 hand_prints_text;         // EXAMINE HAND PRINTS
extern const Lines1 key_text;                 // EXAMINE KEY
extern const Lines2 ghost_text;               // EXAMINE GHOST
extern const Lines1 taking_music_box_text;    // TAKE MUSIC BOX
extern const Lines8 diary_pages_text;         // READ DIARY
extern const Lines3 ghost_talk_text;          // TALK
extern const Lines2 rotten_cellar_door_text;  // UNLOCK CELLAR DOOR, USE KEY
extern const Lines5 ending_passage;           // the curse lifted

}  // namespace hollowmere
