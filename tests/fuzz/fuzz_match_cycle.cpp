// A match played on a fuzzed cycle file: four bots ride it for 150 steps; whatever the figures, no
// step meets undefined behaviour and every rider stays on the grid. Each input plays one game type,
// picked from its bytes, so the corpus covers all four at a quarter of the cost per input.
#include "game/match/GameTypeCodes.h"
#include "game/match/HeadlessMatch.h"
#include "game/match/GameRules.h"
#include "game/match/PlayersCls.h"
#include "game/match/Stringanizer.h"
#include "platform/draw/Picture.h"
#include "records/DataFiles.h"
#include "records/PlayerInfo.h"
#include "records/Settings.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Fakes.h"
#include "tests/support/Roster.h"

namespace {

using namespace kelvo;

void play(const std::shared_ptr<records::CCycleInfo>& cycle, int gameType) {
    Collection<std::shared_ptr<records::CPlayerInfo>> profiles;
    Collection<std::shared_ptr<records::CCycleInfo>> cycles;
    cycles.add(cycle);
    roster::addRiders(roster::bots(4, 2), profiles);  // all on the fuzzed cycle
    match::PlayersCls players;
    if (!players.InitializePlayers(4, profiles, cycles)) return;  // e.g. an upgrade sum overflows
    players.riders().SetRndExpNumMax(6);
    match::HeadlessMatch::Settings settings;
    settings.width = 200;
    settings.height = 100;
    settings.gameType = gameType;
    if (!players.CreateCollisionMatrix(settings.width, settings.height, settings.increment, true,
                                       match::MatchRules::of(gameType)))
        return;
    match::Stringanizer sentences;
    match::HeadlessMatch game(players, sentences, settings);
    if (!game.load()) return;
    for (int step = 0; step < 150; ++step) {
        game.step();
        for (int32_t i = 1; i <= players.riders().PNumPlayers(); ++i) {
            const match::PlayerRecord& r = players.riders().record(i);
            if (r.state == match::PlayerState::Riding)
                fuzz::require(players.grid().inside(r.x, r.z), "a riding rider is on the grid");
        }
    }
}

}  // namespace

KELVO_FUZZ_TARGET(match_cycle) {
    platform::ensureApplication();
    std::string name = kelvo::fuzz::writeInput("cycle.csf", data, size);
    const auto cycle = records::CycleStatIO::OpenFile(name);
    if (!cycle) return 0;
    static constexpr int types[] = {match::game_type::Deathmatch, match::game_type::TeamDeathmatch,
                                    match::game_type::CaptureTheFlag, match::game_type::Mutant};
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    play(cycle, types[sum % 4]);
    return 0;
}
