#include "game/turn_loop/introduction.h"

namespace hollowmere {

// A dark, forgotten place among trees and undergrowth, haunted by mist, where
// darkness is about to cover everything as the sun goes down.
// Rows of 74, 78 and 44 characters.
constexpr std::array<std::string_view, 3> introduction_paragraph_1 = {
    "Deep in the forest, where no path goes, there is a place the world forgot,",
    "hidden by the trees and the tangled undergrowth, and haunted for ever by mist.",
    "The sun is going down. Soon it will be dark.",
};

// You lived in the crowded city, hardly ever alone, and have fled to the
// forest for a short break from work and the noise of the city.
// Rows of 79, 79, 73 and 72 characters.
constexpr std::array<std::string_view, 4> introduction_paragraph_2 = {
    "For years you lived in the crowded city, where you were hardly ever left alone:",
    "always a neighbour through the wall, a stranger at your elbow, a phone ringing.",
    "So you fled to the forest, for a short break from work and from the noise",
    "of city life, hoping for quiet days with only the old trees for company.",
};

// The trip meant to clear your mind has become a struggle to survive in a
// world shut inside a madman's mind: escape, or rot there.
// Rows of 73, 80 and 79 characters.
constexpr std::array<std::string_view, 3> introduction_paragraph_3 = {
    "But the trip that was meant to clear your head is now a struggle to live,",
    "in a world shut inside the mind of a madman. You must find your way out, or stay",
    "and rot in the dark with the others who wandered in before you, and never left.",
};

}  // namespace hollowmere
