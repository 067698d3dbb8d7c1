/*
 * Holds the prose of the rooms as one flat table, each row tagged with its room and the condition
 * for printing it. On every turn describe_room walks the table from top to bottom and prints the
 * rows that match, so moving a row within its room moves it on the screen. The header declares the
 * array extern, which lets this const table be seen from other files. Its size, 114, stands both
 * there and here, and the two must change together. Too many rows for that size do not compile;
 * too few leave blank rows for room 0, which match no room.
 */
#include "game/world/room_descriptions.h"

namespace hollowmere {

namespace {
// These short names keep the table's columns narrow and must stand above it. A row marked always
// depends on its room number alone. That includes the empty row in room 5: describe_room adds no
// spacing of its own, so a blank line needs a row with empty text. Since that row has no
// condition, it is printed even after the key is gone. Room 5 therefore takes six lines while the
// key lies there and five afterwards, the fifth of them blank.
constexpr auto always = RowShown::always;
// Marks one row, the last of room 5. The condition says nothing about the place: is_shown turns it
// into "the player does not have the key", and the row's own number ties it to room 5. Moving the
// key's sentence to another room therefore means changing that number, while the condition can
// stay. A further item that can be taken needs an enumerator in RowShown, a case in is_shown and,
// to match the style here, a short name beside these. Without the case its row would never be
// printed.
constexpr auto while_key_lies_here = RowShown::while_key_lies_here;
// Marks one row, the last of room 31, which prints four lines until has_music_box is set and three
// from then on. No blank row comes before it, so nothing is left over when it goes. The two item
// conditions are independent: taking the key changes nothing in room 31, and taking the box
// changes nothing in room 5. The closing row of room 44 also names a music box, but it is marked
// always, so it is printed whether or not the player carries one.
constexpr auto while_music_box_lies_here = RowShown::while_music_box_lies_here;
}  // namespace

// clang-format off
// room, when shown, text
const std::array<DescriptionRow, 114> room_description_rows = {{
    // 1: cabin ruins
    {1, always, "You stand in the ruins of a cabin in the woods, burnt out years ago."},
    {1, always, "At this end only charred boards still stand, leaning, ready to fall."},
    {1, always, "Ahead, a burnt cellar door lies in the floor. It seems to need a key,"},
    {1, always, "but beside it the fire has eaten a hole, where steps lead down."},
    // 2: windswept floor
    {2, always, "The wind carries the smell of old burnt wood and, behind it, a coming storm."},
    {2, always, "The floorboards groan beneath you and give a little as you cross,"},
    {2, always, "soft as wet bread. You try not to think about what lies underneath."},
    // 3: tree-line lookout
    {3, always, "This is as far as you dare to go. Beyond the charred beams, far off,"},
    {3, always, "a tree line stands black against the dusk, wrapped in mist."},
    {3, always, "Others have stood here before you; you can feel it. None of them went home."},
    // 4: kitchen
    {4, always, "Once this was the kitchen. A rusted stove squats in the ash, its mouth agape."},
    {4, always, "You picture the meals cooked here, the talk and the laughter at the table,"},
    {4, always, "in the days before everything in this cabin turned rotten."},
    // 5: teddy bear room
    {5, always, "Teddy bears by the dozen lie heaped on the floor in a slumped, staring pile,"},
    {5, always, "some almost new and still ribboned, others rubbed bald by years of hugging."},
    {5, always, "It sickens you to look at them, but you do not turn away."},
    {5, always, "\"I will find out what happened to you,\" you promise them."},
    {5, always, ""},
    {5, while_key_lies_here, "From deep among the bears glint the bright teeth of an old, rust-red key."},
    // 6: long hallway
    {6, always, "A hallway runs on ahead of you, so far that it seems to go on for ever."},
    {6, always, "Once this cabin was full of life. Now your steps echo in it."},
    {6, always, "Empty window frames yawn on both sides. Out there someone is looking in."},
    // 7: undisturbed room
    {7, always, "No squatter has slept in this room, and no vine has crept through its walls."},
    {7, always, "Even the animals keep away. They know something is wrong here, and so do you."},
    // 8: roomless wing
    {8, always, "You search this side of the cabin, but strangely it holds no proper room,"},
    {8, always, "no bedroom, not even a bathroom, only bare walls meeting at odd angles."},
    // 9: stone tomb
    {9, always, "Within the burnt walls stands a chamber of cold, bare stone, rank with decay."},
    {9, always, "All it lacks to be a tomb is a body, and you have just walked in."},
    // 10: howling voices
    {10, always, "Close by, children are wailing, crying out for anyone to come and save them."},
    {10, always, "\"I am coming!\" you call, but their voices only drift further away."},
    // 11: cold breeze
    {11, always, "A cold draught brushes your neck, and with it comes a wave of pain"},
    {11, always, "that is not your own. You feel the eyes of the dead upon you,"},
    {11, always, "pleading to be saved before it is too late."},
    // 12: breaking boards
    {12, always, "The floor sinks a little further at every step. You hold your breath,"},
    {12, always, "though it cannot make you any lighter. The boards creak and crack like bones;"},
    {12, always, "they will not take your weight much longer."},
    // 13: man's scream
    {13, always, "Across the ruins a grown man's scream rings out, long and ragged, and dies."},
    {13, always, "Was it pain you heard in it, or delight? You cannot tell which would be worse."},
    // 14: moonlit ruin
    {14, always, "Only the moon lights this place now, pale and thin through the mist."},
    {14, always, "Nothing lives here. No bird calls; not one blade of grass stirs."},
    {14, always, "Even the wind has fallen still, and the only sound is your own breathing."},
    // 15: edge of madness
    {15, always, "This is a dead world, and you can feel your mind slipping away from you,"},
    {15, always, "thought by thought, like a rope through wet hands."},
    {15, always, "\"I will stay sane to the end,\" you tell yourself, \"for them, and for me.\""},
    // 16: lit dirt hallway
    {16, always, "The cellar steps end between earthen walls, lit by a strange yellow light."},
    {16, always, "It unsettles you, and yet it soothes you too, like a lamp left on for a child."},
    // 17: fly-filled passage
    {17, always, "Flies swarm about you in a droning cloud, crawling on your lips and eyelids."},
    {17, always, "The stench of rotting flesh is so thick that your stomach heaves,"},
    {17, always, "and you have to stop and swallow hard."},
    // 18: hanging lamps
    {18, always, "So that is the light: electric work lamps hang from hooks in the earthen roof,"},
    {18, always, "their cables sagging and humming. The odour of death grows stronger here,"},
    {18, always, "and from further along you hear children laughing."},
    // 19: bloody handprints
    {19, always, "Streaks of blood mark the walls, prints of hands too small to be an adult's."},
    {19, always, "Among them you make out messages, scrawled in letters as clumsy as a child's."},
    // 20: blood messages
    {20, always, "Pleas for rescue are written in blood on the wall, over rows of hand prints."},
    {20, always, "Old as they are, you still cannot help hoping to save those who wrote them."},
    // 21: blood-hardened floor
    {21, always, "The floor here is bare earth, trodden flat and hardened with blood."},
    {21, always, "It shines like dark glazed clay under the lamps, and your heels click on it."},
    // 22: painted faces
    {22, always, "Faces are painted on the walls in dried blood, some smiling, some frowning."},
    {22, always, "In the swaying lamplight they seem alive, and they turn as you pass,"},
    {22, always, "while flies crawl over them and feed."},
    // 23: begging faces
    {23, always, "These empty faces stare at you. Then, you would swear, their lips move,"},
    {23, always, "and a low voice asks, over and over, for your help."},
    // 24: deepening tunnel
    {24, always, "The deeper the tunnel goes, the louder the cries inside your head become."},
    {24, always, "You press your hands over your ears, but that only shuts them in with you."},
    // 25: false bathroom
    {25, always, "This might once have been a bathroom, but you can see no fixture of any kind."},
    {25, always, "Not even a single pipe. One wall has a square of newer earth packed into it."},
    {25, always, "Did a hidden passage run on from here, before it was filled in?"},
    // 26: photo wall
    {26, always, "Everything in you wants to run, but you make yourself go on."},
    {26, always, "One wall is hung with pictures of kids at play in a park, photo after photo."},
    {26, always, "Beneath them, on a ledge cut into the earth, there lies a swollen diary."},
    // 27: earthen hall
    {27, always, "This long hall was dug out of the earth by hand, and its walls are bare dirt."},
    {27, always, "Under your feet lie dirt, water and blood, trampled together and set hard."},
    // 28: silent lair
    {28, always, "Silence fills this underground lair of some nameless beast."},
    {28, always, "Yet this place pulls at you strangely. Part of you longs to stay."},
    // 29: windy passage
    {29, always, "Faintly, the wind howls along the passage. There must be a vent far off,"},
    {29, always, "a shaft too narrow for anything but air. The lamps sway on their hooks."},
    {29, always, "You count your steps, as if the nightmare must end at some number."},
    // 30: winding catacomb
    {30, always, "The catacomb winds on, deeper than you ever thought the earth could go."},
    {30, always, "Niches gape in its walls, each holding a small bundle you will not look at."},
    {30, always, "Down the draught drifts the sound of a man laughing quietly to himself."},
    // 31: stair head
    {31, always, "The tunnel ends at the head of a long staircase built of grey stone slabs."},
    {31, always, "They were quarried far from here, and each one was carried down by hand."},
    {31, always, "Below you, the steps vanish into cold darkness."},
    {31, while_music_box_lies_here, "At your feet lies a music box, as though someone had left it out for you."},
    // 32: stair foot
    {32, always, "At the foot of the stone staircase, a hall opens out like a dungeon."},
    {32, always, "Its low ceiling rests on thick stone pillars. It is bitterly cold down here,"},
    {32, always, "and your breath clouds in front of you."},
    // 33: death-scented hall
    {33, always, "The air is heavy with the smell of death, sweet and clinging."},
    {33, always, "It coats your tongue and throat, and with every breath your unease grows."},
    // 34: silent hall
    {34, always, "Only silence and death are here, and you fear this hall will be your grave."},
    // 35: madman's home
    {35, always, "Death, decay and madness are all around. A madman made his home among bones."},
    {35, always, "\"Why is this happening?\" you ask aloud. Nothing here will answer you."},
    // 36: dancing music
    {36, always, "Music drifts out of the darkness, a thin, tinkling tune."},
    {36, always, "Under it you hear soft feet dancing, round and round, just out of sight."},
    // 37: screaming walls
    {37, always, "Children's screams come from inside the walls, muffled by the stone."},
    {37, always, "It is the dead, you realise, begging to be given peace."},
    // 38: echoing laughter
    {38, always, "Laughter is all you can hear, bouncing from pillar to pillar."},
    {38, always, "You turn and turn again, but you cannot find where it is coming from."},
    // 39: distant light
    {39, always, "A bright light is burning in the distance, and the hope you have held onto"},
    {39, always, "flares up. Perhaps here is the end of it all, and answers at last."},
    // 40: flickering light
    {40, always, "A single light flickers in the dark ahead, dancing and swaying, half alive."},
    {40, always, "You find no flame or lamp, nothing that could be making it."},
    // 41: darkening way
    {41, always, "Once more the halls change around you, and the pillars fall away."},
    {41, always, "The light is very nearly gone; darkness is your only companion now."},
    // 42: sounds of madness
    {42, always, "The madness is near now; you feel it gather as you go on."},
    {42, always, "Laughter, crying and music swirl behind the walls, rising and falling,"},
    {42, always, "never quite stopping. \"I have to keep walking,\" you mutter. \"I have to.\""},
    // 43: white glow
    {43, always, "Wherever you step, a bright white glow surrounds you and moves with you."},
    // 44: ghost's chamber
    {44, always, "Here at last is the man behind all of this horror, or what is left of him."},
    {44, always, "His ghost hangs in the air above a great stone that has melted into the floor,"},
    {44, always, "its edges slumped like wax. He grins down at you with bloodied face and hands."},
    {44, always, "Of the children there is no sign, nor of whatever played the music you heard."},
    {44, always, "The silence here seems to wait for a music box to break it."},
}};
// clang-format on

}  // namespace hollowmere
