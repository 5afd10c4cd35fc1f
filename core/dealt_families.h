#pragma once
// Every dealt hand, counted once per family: hands that differ only by a
// renaming of the suits have the same odds, so one hand stands for its family
// (134,459 hands for all 2,598,960), weighted by the family's size. The
// machine's return and the strategy cards' returns are all counted this way.

#include <array>
#include <cstdint>
#include <functional>

#include "core/draw_odds.h"
#include "core/exact_fraction.h"
#include "core/subset_tally.h"

namespace naipera::core {

inline constexpr std::int64_t kAllDealtHands = 2598960;
inline constexpr std::int64_t kAllDealtDraws = kAllDealtHands * kCommonDraws;

// Calls visit(thread, hand, weight, odds) for one hand of each family, on
// `threads` threads (thread 0..threads - 1). The weights add up to
// kAllDealtHands.
using FamilyVisit = std::function<void(int thread, const std::array<int, 5>& hand, int weight, const HandOdds& odds)>;
void forEachDealtFamily(const SubsetTally& tally, int threads, const FamilyVisit& visit);

// The credits that a choice expects back at the bet, exactly, in units of
// 1/kCommonDraws of a credit: its credits over its draws as shares of
// kCommonDraws (countsOverCommonDraws), as the machine's counts are made.
std::int64_t expectedUnits(const ChoiceOdds& choice, int bet);

// Percent of the stake returned when the dealt hands expect `units` in total
// (summed over all hands, each hand with its weight) at the bet.
ExactFraction returnPercentOfUnits(std::int64_t units, int bet);

}  // namespace naipera::core
