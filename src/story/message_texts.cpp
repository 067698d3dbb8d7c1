#include "story/message_texts.h"

namespace hollowmere {

// A: a small book, its loose and unmatched pages poking out at the edges
constexpr Lines1 diary_cover_text = {
    "A small book, fat with loose pages of every size poking out at its edges.",
};

// B: an old wooden door, hand-made and worn by the years
constexpr Lines1 cellar_door_text = {
    "An old wooden door, made by hand, its planks worn smooth and grey by the years.",
};

// C: a bright glow coming up from under the ground, as if a fire burned below
constexpr Lines2 cellar_text = {
    "Through the cracks around the door a bright glow rises from under the ground,",
    "flickering and orange, as if a fire were burning somewhere far below.",
};

// D: a heap of filthy old teddy bears, foul and perhaps stained with blood;
// the third line, a key glinting among them, stays after the key is taken
constexpr Lines3 teddy_bears_text = {
    "A heap of filthy old teddy bears, matted, torn and missing eyes. They smell",
    "foul, and the dark, stiff stains crusted on their fur might well be blood.",
    "Deep among them, something metal glints: a key?",
};

// E: photographs of children bound to chairs; who would do this?
constexpr Lines1 pictures_of_kids_text = {
    "Photographs of children bound to chairs, staring in terror. Who would do this?",
};

// F: a hand-made music box with crayon marks; perhaps a victim's last sight
constexpr Lines2 music_box_text = {
    "A hand-made music box, its lid covered in childish crayon marks and hearts.",
    "Was this the last thing one of them ever saw?",
};

// G: the wall as a canvas of writing in blood, gone from red to brown,
// recording people's last moments
constexpr Lines3 blood_messages_text = {
    "The wall has been used as a canvas, covered in writing made with blood, long",
    "since faded from red to brown. Names, prayers, goodbyes: every one of them",
    "records the last moments of someone who was brought down here to die.",
};

// H: bloody handprints that seem to be children's
constexpr Lines1 hand_prints_text = {
    "Bloody handprints, small and splayed. They look like the hands of children.",
};

// I: an old rusted key that looks as if it fits some door
constexpr Lines1 key_text = {
    "An old key, rusted and heavy. It looks as if it would fit some door.",
};

// J: the faint figure of an old man in a doctor's gown of a bygone decade
constexpr Lines2 ghost_text = {
    "The faint figure of an old man flickers before you, grey and only half there,",
    "dressed in a doctor's gown of a kind that has not been worn for many decades.",
};

// K: a sudden feeling of being watched
constexpr Lines1 taking_music_box_text = {
    "As your fingers close on the box, you suddenly feel that someone is watching.",
};

// L: a boy's diary: pleading with his mother, screams and voices, pushed to
// befriend children whose play leaves him feeling dirty; ends in shouted
// questions
constexpr Lines8 diary_pages_text = {
    "Mother, please, I will be good, I promise. Please do not send me down there.",
    "The screaming started again last night. It never stops once the lights go out.",
    "The voices in the walls know my name. They tell me things I must not write.",
    "Mother says I must make friends with the other children. She says it is good.",
    "When I play their games with them I feel dirty, as if something rots in me.",
    "I scrub and scrub my hands until they bleed, and still it will not come off.",
    "WHY WILL NOBODY HELP ME? WHY DOES MOTHER NOT COME WHEN I CALL?",
    "WHAT IS WRONG WITH ME? WHEN WILL IT STOP?",
};

// M: the ghost: you are no child; he longs for a new friend; only the
// children for company (the third line is short)
constexpr Lines3 ghost_talk_text = {
    "You are no child. Still, I have longed for a new friend, for so very long.",
    "The children are all the company I have, and they will not stop crying.",
    "Stay with me.",
};

// The cellar door, once the key is in hand: rotten, nearly falling apart, a
// stench of death from below; the second line ends with a sardonic remark
constexpr Lines2 rotten_cellar_door_text = {
    "The key turns with a wet crunch, but the door is rotten through and close to",
    "falling to pieces. A stench of death rises from below. How very inviting.",
};

// The ending: the curse is lifted, the dead rest, the children are safe, the
// monster's spirit has passed on. Lines 1 to 4 are 69 to 79 characters long,
// line 5 is short.
constexpr Lines5 ending_passage = {
    "As the tinny tune of the music box fills the chamber, the curse is lifted.",
    "The dead will no longer haunt this place, and the children are safe at last.",
    "The monster's spirit has passed on, screaming, to wherever it belongs. May he",
    "suffer there for every one of his crimes, and may the souls he trapped here",
    "have found their rest.",
};

}  // namespace hollowmere
