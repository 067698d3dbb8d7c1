#include "game/story/message_texts.h"

namespace hollowmere {

// The diary's cover: a small book, its loose and unmatched pages poking out
// at the edges
constexpr Lines1 diary_cover_text = {
    "A small book, fat with loose pages of every size poking out at its edges.",
};

// The cellar door: old, wooden, hand-made and worn
constexpr Lines1 cellar_door_text = {
    "An old door of hand-cut planks, worn smooth by hands and blackened by fire.",
};

// The cellar: a bright glow coming up from under the ground, as if a fire
// burned below; it is the yellow of the lamps in the tunnels
constexpr Lines2 cellar_text = {
    "Through the hole beside the door, the cellar steps go down into a yellow glow,",
    "as bright as if a fire burned under the ground, but no smoke comes up.",
};

// The teddy bears: a heap of filthy old bears, foul and perhaps stained with
// blood; the third line, a key glinting among them, stays after the key is
// taken, so it tells of the moment the player first saw it
constexpr Lines3 teddy_bears_text = {
    "Up close, the new bears are as filthy as the old, matted and torn. They stink,",
    "and the dark, stiff stains crusted on their fur can only be blood.",
    "When you first came in, a key glinted up at you from deep among them.",
};

// The photographs of the kids: behind those of the park, others of children
// bound to chairs; who would do this? The screen is cleared first, so the
// line names the photos it speaks of.
constexpr Lines1 pictures_of_kids_text = {
    "Behind the park photos hang others, of kids bound to chairs. Who would do this?",
};

// The music box: hand-made, with crayon marks; perhaps a victim's last sight
constexpr Lines2 music_box_text = {
    "A hand-made music box, its lid covered in a child's crayon marks and hearts.",
    "It may have been the last thing one of the children ever saw.",
};

// The messages: a wall of writing in blood, gone from red to brown,
// recording people's last moments
constexpr Lines3 blood_messages_text = {
    "Words cover the whole wall from floor to roof, and all were written in blood,",
    "long since turned from red to brown. Names, prayers and goodbyes are here,",
    "the last moments of every soul who was brought into these tunnels to die.",
};

// The hand prints: bloody, and seemingly a child's
constexpr Lines1 hand_prints_text = {
    "Bloody hand prints, their fingers splayed, no bigger than your palm. A child's.",
};

// The key: old and rusted, and it looks as if it fits some door; its teeth
// are what glints among the bears
constexpr Lines1 key_text = {
    "An old key, rusted but for its bright teeth. It looks made for a cellar door.",
};

// The ghost: the faint figure of an old man in a doctor's gown of a bygone
// decade
constexpr Lines2 ghost_text = {
    "The ghost is the faint figure of an old man, grey and only half there,",
    "in a doctor's gown of a cut not worn for many decades, stiff with old blood.",
};

// Taking the music box: a sudden feeling of being watched
constexpr Lines1 taking_music_box_text = {
    "As your fingers close round the box, you know all at once that eyes are on you.",
};

// The diary's pages: a boy pleading with his mother, screams and voices,
// pushed to befriend children whose play leaves him feeling dirty; ends in
// shouted questions
constexpr Lines8 diary_pages_text = {
    "Mother, please, I will be good, I promise. Please do not send me down there.",
    "The screaming started again last night. It never stops once the lights go out.",
    "The voices in the walls know my name. They tell me things I must not write.",
    "Mother says I must make friends with the other children. She says it is good.",
    "When I play their games with them I feel dirty, like something rots inside.",
    "I scrub and scrub my hands until they bleed, and still it will not come off.",
    "WHY WILL NOBODY HELP ME? WHY DOES MOTHER NOT COME WHEN I CALL?",
    "WHAT IS WRONG WITH ME? WHEN WILL IT STOP?",
};

// Talking to the ghost: you are no child; he longs for a new friend; only
// the children for company, and they hide from him, which is why his
// chamber shows none (the third line is short)
constexpr Lines3 ghost_talk_text = {
    "\"You are no child,\" the ghost says. \"Still, I have longed for a new friend.",
    "The children are all the company I have, and they hide from me, always.",
    "Stay with me.\"",
};

// The cellar door, once the key is in hand: rotten under the burn, nearly
// falling apart, and opening on the steps down and a stench of death; the
// second line ends with a sardonic remark
constexpr Lines2 rotten_cellar_door_text = {
    "The key turns. Under its char the door is rotten, close to falling apart,",
    "and as it opens, a stench of death rises up the steps below. How very inviting.",
};

// The ending, as the music box plays and the ghost goes: the curse is
// lifted, the dead rest, the children are safe, the monster's spirit has
// passed on; may he suffer, and may his victims rest. Lines 1 to 4 are 69
// to 79 characters long, line 5 is short.
constexpr Lines5 ending_passage = {
    "You wind the music box. Its tinny tune fills the chamber, and the curse breaks.",
    "Far off, behind the walls, the crying stops. The dead will not walk here again,",
    "and the children are safe. The ghost's grin falters, and he thins like breath",
    "on glass until he is gone. Wherever he has passed to, may he suffer for them;",
    "and may the souls he kept here rest.",
};

}  // namespace hollowmere
