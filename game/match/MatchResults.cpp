/*
 * Copies each rider's name, colour, score, frags and state into plain result records.
 */
#include "game/match/MatchResults.h"

#include "game/match/Riders.h"

namespace kelvo::match {

records::MatchResults matchResults(const Riders& players) {
    records::MatchResults results;
    results.reserve(static_cast<size_t>(players.PNumPlayers()));
    // Riders are 1-based, so entry k of the results is rider k + 1.
    for (int32_t i = 1; i <= players.PNumPlayers(); ++i)
        results.push_back({players.getName(i), players.PLongColor(i), players.GetScore(i), players.GetFrags(i),
                           players.MyState(i)});
    return results;
}

}  // namespace kelvo::match
