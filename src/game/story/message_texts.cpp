#include "game/story/message_texts.h"

namespace hollowmere {

// A: a small book, its loose and unmatched pages poking out at the edges
constexpr Lines1 diary_cover_text = {
    "A small book, fat with loose pages of every size poking out at its edges.",
};

// B: an old wooden door, hand-made and worn by the years
constexpr Lines1 cellar_door_text = {
    "An old door of hand-cut planks, worn by the years and scorched by the fire.",
};

// C: a bright glow coming up from under the ground, as if a fire burned below;
// it is the steady yellow of the lamps in the tunnels
constexpr Lines2 cellar_text = {
    "Through the hole beside the door, the cellar steps go down into a yellow glow,",
    "as bright as if a fire burned under the ground, yet it never flickers.",
};

// D: a heap of filthy old teddy bears, foul and perhaps stained with blood;
// the third line, a key glinting among them, stays after the key is taken, so
// it tells of the moment the player first saw it
constexpr Lines3 teddy_bears_text = {
    "Up close the bears are filthy: matted, torn and missing eyes. They smell foul,",
    "and the dark, stiff stains crusted on their fur can only be blood.",
    "When you first came in, a key glinted up at you from deep among them.",
};

// E: photographs of children bound to chairs, hidden behind the ones of
// the park; who would do this?
constexpr Lines1 pictures_of_kids_text = {
    "Behind them are others: kids bound to chairs. \"Who would do this?\" you whisper.",
};

// F: a hand-made music box with crayon marks; perhaps a victim's last sight
constexpr Lines2 music_box_text = {
    "A hand-made music box, its lid covered in a child's crayon marks and hearts.",
    "It may have been the last thing one of the children ever saw.",
};

// G: the wall as a canvas of writing in blood, gone from red to brown,
// recording people's last moments
constexpr Lines3 blood_messages_text = {
    "The wall has been used as a canvas, and every word on it is written in blood,",
    "long since turned from red to brown. Names, prayers and goodbyes are here,",
    "the last moments of every soul who was brought into these tunnels to die.",
};

// H: bloody handprints that seem to be children's
constexpr Lines1 hand_prints_text = {
    "Bloody hand prints, small and splayed: the hands that made them were a child's.",
};

// I: an old rusted key that looks as if it fits some door; its teeth are
// what glints among the bears
constexpr Lines1 key_text = {
    "An old key, rusted but for its bright teeth. It looks made for a cellar door.",
};

// J: the faint figure of an old man in a doctor's gown of a bygone decade
constexpr Lines2 ghost_text = {
    "The ghost is the faint figure of an old man, grey and only half there,",
    "in a doctor's gown of a cut not worn for many decades, stiff with old blood.",
};

// K: a sudden feeling of being watched
constexpr Lines1 taking_music_box_text = {
    "As your fingers close on the box, you suddenly feel that you are being watched.",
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
    "\"You are no child,\" the ghost says. \"Still, I have longed for a new friend.",
    "The children are all the company I have, and they will not stop crying.",
    "Stay with me.\"",
};

// The cellar door, once the key is in hand: rotten under the burn, nearly
// falling apart, and opening on the steps down and a stench of death; the
// second line ends with a sardonic remark
constexpr Lines2 rotten_cellar_door_text = {
    "The key turns. Under its char the door is rotten, close to falling apart,",
    "and as it opens, a stench of death rises up the steps below. How very inviting.",
};

// The ending: the curse is lifted, the dead rest, the children are safe, the
// monster's spirit has passed on. Lines 1 to 4 are 69 to 79 characters long,
// line 5 is short.
constexpr Lines5 ending_passage = {
    "As the tinny tune of the music box fills the chamber, the curse is lifted.",
    "The dead will haunt this place no longer, and the children are safe at last.",
    "The monster has passed on, his spirit dragged screaming to where he belongs.",
    "May he suffer there for all his crimes. As for the souls he kept trapped here,",
    "may they have found their rest.",
};

}  // namespace hollowmere
