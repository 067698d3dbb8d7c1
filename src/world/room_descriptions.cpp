/*
 * Holds the prose of rooms 1 to 44 as one constant table, each row pairing a room number with a
 * condition and one line of text. Nothing here prints or reads the game's state: the condition is
 * only a tag, to be judged by whoever reads the table. Rooms ascend, and the rows of a room stand
 * together in reading order. No row carries a position of its own, so the order of the array is
 * the only record of which line comes first. The number of rows differs by room: room 34 has one,
 * room 5 has six.
 */
#include "world/room_descriptions.h"

namespace hollowmere {

namespace {
// Marks 112 of the 114 rows, among them the empty string in room 5, so that blank belongs to the
// room whether or not the key still lies there. The lines are broken by hand and have no space at
// either end: joining the first two rows of room 2 would give "comingstorm", so each row has to
// stay a line of its own, and a change of wording means breaking the lines again. The count of 114
// is part of the array's type, and a row beyond it does not compile; change the count together
// with the rows.
constexpr auto always = RowShown::always;
// Used by one row, the sixth of room 5. The tag names the item but not a place, so the tie between
// the key and room 5 rests on the room number in that row; if the key were to start elsewhere, the
// row would have to move with it. The hint comes last in its group, after the blank row, so the
// text above it reads whole without it: six rows apply while the key lies there, five once it is
// taken, the last of them blank.
constexpr auto while_key_lies_here = RowShown::while_key_lies_here;
// Used by one row, the fourth and last of room 31, which follows the description with no blank row
// between, unlike the hint in room 5. The three rows before it do not mention the box, so they
// stay true once it is taken. The diary and the photo have no such tag: the rows of room 26 are
// unconditional, and its photographs are still described after the player has taken the photo.
// Text that should vanish with another item needs a tag of its own, as each of these two speaks
// for a single item.
constexpr auto while_music_box_lies_here = RowShown::while_music_box_lies_here;
}  // namespace

// clang-format off
// room, when shown, text
const std::array<DescriptionRow, 114> room_description_rows = {{
    // 1: cabin ruins
    {1, always, "You stand in the ruins of a cabin that burned long ago, deep in the woods."},
    {1, always, "Charred boards lean against one another, black and brittle, ready to give"},
    {1, always, "way at a breath of wind. Ahead, a burnt cellar door is set into the floor;"},
    {1, always, "it seems to need a key. Who would lock a cellar in a ruin?"},
    // 2: windswept floor
    {2, always, "The wind carries the smell of old burnt wood and, behind it, a coming"},
    {2, always, "storm. The floor creaks beneath you and gives a little under every step,"},
    {2, always, "soft as wet bread. I try not to think about what lies underneath."},
    // 3: tree-line lookout
    {3, always, "This is as far as I dare to go. Beyond the charred beams the ground falls"},
    {3, always, "away to a distant tree line, black against the dusk and wrapped in mist."},
    {3, always, "How many others stood here before me, I wonder? Did any of them turn back?"},
    // 4: kitchen
    {4, always, "Once this was the kitchen. A rusted stove squats in the ash, its door"},
    {4, always, "hanging open like a jaw. I picture the meals cooked here, the talk and the"},
    {4, always, "laughter at the table, before everything went so terribly wrong."},
    // 5: teddy bear room
    {5, always, "Teddy bears. Dozens of them, heaped on the floor in a slumped, staring"},
    {5, always, "pile: some almost new and still ribboned, others worn bald by small loving"},
    {5, always, "hands. Their glass eyes catch the last of the light. The sight turns my"},
    {5, always, "stomach, but I will not look away. I must know what became of their owners."},
    {5, always, ""},
    {5, while_key_lies_here, "Something small and metal glints between the bears. Could it be a key?"},
    // 6: long hallway
    {6, always, "A hallway stretches ahead of you and seems to go on for ever. Every step"},
    {6, always, "you take echoes through a house that was once full of life, and the dark"},
    {6, always, "doorways on either side feel like eyes. Is someone watching me?"},
    // 7: undisturbed room
    {7, always, "No squatter has slept here; no vine has crept through the walls. Even the"},
    {7, always, "animals stay away. What is so wrong that nature shuns this place?"},
    // 8: roomless wing
    {8, always, "Strangely, this wing holds no proper room at all: no bedroom, not even a"},
    {8, always, "bathroom, only bare walls meeting at wrong angles. Who builds like this?"},
    // 9: stone tomb
    {9, always, "Within the burnt walls you find a small chamber of cold stone. Death and"},
    {9, always, "decay hang so thick you can taste them. It is like standing inside a tomb."},
    // 10: howling voices
    {10, always, "Somewhere close by, children are wailing, their thin voices begging"},
    {10, always, "someone, anyone, to come and save them. But where are they?"},
    // 11: cold breeze
    {11, always, "A cold draught brushes your neck, and a wave of pain washes through you"},
    {11, always, "that is not your own. You feel the eyes of the dead upon you, pleading with"},
    {11, always, "you to save them before it is too late."},
    // 12: breaking boards
    {12, always, "Each step sinks a little further than the last. The boards underfoot creak"},
    {12, always, "and crack like old bones, and through the gaps you glimpse nothing but"},
    {12, always, "black. I do not think they will hold much longer."},
    // 13: man's scream
    {13, always, "Across the ruins a scream rings out: a grown man's scream, long and ragged."},
    {13, always, "Was it pain I heard in it, or delight? I cannot say which is worse."},
    // 14: moonlit ruin
    {14, always, "Only the moon lights this place now, pale and thin through the mist."},
    {14, always, "Nothing lives here. No bird calls, no insect stirs in the grass, and even"},
    {14, always, "the wind is silent. There is only my heartbeat, loud in my ears."},
    // 15: edge of madness
    {15, always, "It is a dead world, and I can feel my mind beginning to slip, thought by"},
    {15, always, "thought, like a rope through wet hands. But I will stay sane to the very"},
    {15, always, "end, for the ones who died here, and for myself."},
    // 16: lit dirt hallway
    {16, always, "Earthen walls close in around you, bathed in a strange yellow light. It"},
    {16, always, "unsettles me, yet somehow it soothes me too. Where is it coming from?"},
    // 17: fly-filled passage
    {17, always, "Flies swarm about you in a droning cloud, crawling on your lips and"},
    {17, always, "eyelids. The stench of rotting flesh is so thick that your stomach heaves,"},
    {17, always, "and you have to stop and swallow hard. What is rotting down here?"},
    // 18: hanging lamps
    {18, always, "So that is the light: work lamps hang from hooks in the earthen ceiling,"},
    {18, always, "their cables sagging and humming. The smell of death grows stronger here,"},
    {18, always, "and from somewhere ahead comes the sound of children laughing."},
    // 19: bloody handprints
    {19, always, "Bloody handprints streak the dirt walls, smeared downwards where someone"},
    {19, always, "was dragged. The hands that made them were far too small to be an adult's."},
    // 20: blood messages
    {20, always, "Messages scrawled on the wall in blood plead for someone to come. They are"},
    {20, always, "old, I know, yet I still hope to save the ones who wrote them."},
    // 21: blood-hardened floor
    {21, always, "Underfoot there is only bare earth, trodden flat and hardened with blood"},
    {21, always, "until it shines like dark glazed clay beneath the lamps."},
    // 22: painted faces
    {22, always, "Faces are painted on the walls in dried blood, some smiling, some frowning."},
    {22, always, "In the swaying lamplight they seem alive, their eyes following you, while"},
    {22, always, "the flies crawl over them and feed."},
    // 23: begging faces
    {23, always, "The empty faces watch you pass. Then, I swear, their lips begin to move,"},
    {23, always, "and I hear them whispering, begging me for help."},
    // 24: deepening tunnel
    {24, always, "Down and down the tunnel slopes, and the deeper it goes, the louder the"},
    {24, always, "cries in my head become. I press my hands to my ears; it does not help."},
    // 25: false bathroom
    {25, always, "This might once have been a bathroom, yet there is no bath, no basin, no"},
    {25, always, "pipe or fixture of any kind, only a square of newer earth packed into one"},
    {25, always, "wall. Does it hide a passage? What else is buried down here?"},
    // 26: photo wall
    {26, always, "Everything in you wants to run, but you make yourself go on. One wall is"},
    {26, always, "hung with photographs of children playing in a park, on swings and slides,"},
    {26, always, "in the sun. Who took them, and from where did he watch?"},
    // 27: earthen hall
    {27, always, "Someone dug this long hall out of the earth by hand. The walls are dirt,"},
    {27, always, "and the floor is dirt, water and blood, trampled and set as hard as stone."},
    // 28: silent lair
    {28, always, "Silence fills this underground lair of some nameless beast. Yet it pulls at"},
    {28, always, "me strangely, as if it wants me to stay. Why can I not look away?"},
    // 29: windy passage
    {29, always, "Faintly, the wind howls along the passage, so there must be a vent"},
    {29, always, "somewhere, a way up to the air above. The lamps sway and creak on their"},
    {29, always, "hooks. Please, let this nightmare be over soon."},
    // 30: winding catacomb
    {30, always, "Still the catacomb winds on, deeper than I ever thought the earth could go."},
    {30, always, "Niches gape in the walls on either side, and on the stale air drifts the"},
    {30, always, "faint sound of a man laughing, quietly, to himself."},
    // 31: stair head
    {31, always, "The tunnel ends at the head of a long staircase built of stone slabs, grey"},
    {31, always, "and smooth, quarried somewhere far from here. Who carried them all this"},
    {31, always, "way, and why? The steps lead down into cold darkness."},
    {31, while_music_box_lies_here, "At your feet lies a small music box, as though someone left it there for you."},
    // 32: stair foot
    {32, always, "At the foot of the stone staircase a hall opens out like a dungeon, its low"},
    {32, always, "ceiling resting on thick stone pillars. A chill seeps from the stone into"},
    {32, always, "your bones, and your breath clouds in front of you."},
    // 33: death-scented hall
    {33, always, "The air is heavy with the smell of death, sweet and clinging, and with"},
    {33, always, "every breath my unease grows. Something here is very wrong."},
    // 34: silent hall
    {34, always, "Here there is only silence, and death. I fear this place will be my grave."},
    // 35: madman's home
    {35, always, "Death, decay and madness: this is a madman's home, a filthy cot set among"},
    {35, always, "scattered bones. Why is this happening? Who could live like this?"},
    // 36: dancing music
    {36, always, "Music drifts out of the darkness, a thin tinkling tune, and with it the"},
    {36, always, "soft sound of someone dancing, round and round. Who dances down here?"},
    // 37: screaming walls
    {37, always, "Children's screams seem to come from inside the walls themselves, muffled"},
    {37, always, "by the stone: the dead, begging to be given peace."},
    // 38: echoing laughter
    {38, always, "Laughter is all you can hear, bouncing from pillar to pillar. You turn and"},
    {38, always, "turn, but you cannot find where it is coming from."},
    // 39: distant light
    {39, always, "Far off in the distance a bright light burns. For the first time in hours I"},
    {39, always, "dare to hope: an end to all this, perhaps, and answers at last."},
    // 40: flickering light
    {40, always, "A single light flickers in the dark ahead, dancing and swaying as if it"},
    {40, always, "were alive. It has no flame that I can see."},
    // 41: darkening way
    {41, always, "Once more the halls change around you. The pillars fall away, the last of"},
    {41, always, "the light is gone, and darkness is now your only companion."},
    // 42: sounds of madness
    {42, always, "Every step brings you closer to the heart of the madness. Laughter, crying"},
    {42, always, "and music swirl together somewhere behind the walls, rising and falling,"},
    {42, always, "never quite stopping. I keep walking. I have to."},
    // 43: white glow
    {43, always, "Wherever you step, a bright white glow surrounds you and moves with you."},
    // 44: ghost's chamber
    {44, always, "Here at last is the man behind all of this horror. He hangs in the air like"},
    {44, always, "a spirit above a great stone that has melted into the floor, its edges run"},
    {44, always, "like wax. He is grinning at you, and his face and hands are bloodied. Of"},
    {44, always, "the children there is no sign, nor of whatever made the music. Where are"},
    {44, always, "they? What has he done with them?"},
}};
// clang-format on

}  // namespace hollowmere
