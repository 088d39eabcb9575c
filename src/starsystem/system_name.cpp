// The name generator: three 16-bit seed words mixed step by step, read as two-letter syllables.
#include <algorithm>
#include <cstdint>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "starsystem/tsystem.h"

int TSystem::Tweakseed() {
    // The sum modulo 65536, taken without overflow whatever words a caller left there.
    std::uint32_t sum = 0;
    for (const int word : NameSeed) sum += static_cast<std::uint32_t>(word);
    NameSeed[0] = NameSeed[1];
    NameSeed[1] = NameSeed[2];
    NameSeed[2] = static_cast<int>(sum & 0xFFFFu);
    return 0;
}

int TSystem::SetStar(int n) {
    for (int& word : NameSeed) word = RandomInt(32767, 65535);
    for (int i = 0; i < n; ++i)
        for (int step = 0; step < 4; ++step) Tweakseed();
    return 0;
}

std::string TSystem::CreateName() const {
    const bool fourSyllables = (NameSeed[0] & 128) != 0;
    std::string name;
    for (int position = 0; position < 4; ++position) {
        const int syllable = (NameSeed[2] >> 8) & 31;
        Tweakseed();
        if (position < 3 || fourSyllables) {
            name += Digrams.substr(2 * static_cast<std::size_t>(syllable), 2);
            std::erase(name, '.');
        }
    }
    // All syllables ".." leave an empty word.
    if (!name.empty()) name = Upper(name.substr(0, 1)) + name.substr(1);
    const int letter = RandomInt(0, 23);
    const bool known = letter >= 0 && letter < static_cast<int>(GreekLetters.size());
    return (known ? GreekLetters[letter] : std::string()) + " " + name;
}
