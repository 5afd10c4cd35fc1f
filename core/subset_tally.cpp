/*
 * Counts, for each set of up to four cards, the outcomes of the five-card hands that contain it,
 * and answers the odds of a dealt hand from those counts. The constructor goes through all hands
 * on several threads, each with its own tables, and then adds the tables up. oddsOf() looks up the
 * 32 subsets of a hand and leaves the arithmetic to oddsFromContaining(). Both sides find a set's
 * place through indexOf(), so both must pass its cards as 0..51 in increasing order.
 */
#include "core/subset_tally.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>
#include <thread>

namespace naipera::core {

namespace {

constexpr int kCards = 52;

// C(n, k) for n 0..52 and k 0..5.
constexpr auto kBinomial = [] {
  std::array<std::array<std::int64_t, 6>, kCards + 1> table{};
  // Entries with k > n stay 0; the sum for k = n reads one of them, and indexOf() needs them for
  // low cards.
  for (int n = 0; n <= kCards; ++n) {
    table[static_cast<std::size_t>(n)][0] = 1;
    for (int k = 1; k <= 5 && k <= n; ++k) {
      table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
          table[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
          table[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
    }
  }
  return table;
}();

std::size_t setsOfSize(int k) { return static_cast<std::size_t>(kBinomial[kCards][static_cast<std::size_t>(k)]); }

// Runs `work(first)` for each first card 0..47 of a hand, spread over threads.
template <class Work>
void forEachFirstCard(int threads, Work work) {
  std::atomic<int> next{0};
  auto run = [&](int thread) {
    // First cards are handed out one at a time because their shares are very uneven: card 0 starts
    // 249,900 hands and card 47 just one.
    for (int first = next++; first <= kCards - 5; first = next++) work(thread, first);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
  run(0);
  for (auto& t : pool) t.join();
}

}  // namespace

// Adds C(card, place) with places counted from 1: {0, 2, 5} gives C(0,1) + C(2,2) + C(5,3) = 0 + 1
// + 10 = 11. The empty set gets index 0.
std::size_t SubsetTally::indexOf(const int* cards, int size) {
  std::size_t index = 0;
  for (int j = 0; j < size; ++j) {
    index += static_cast<std::size_t>(kBinomial[static_cast<std::size_t>(cards[j])][static_cast<std::size_t>(j + 1)]);
  }
  return index;
}

SubsetTally::SubsetTally(int threads) {
  threads = std::max(1, threads);
  // Sized before the threads start. Each hand has its own index, so the threads write different
  // elements and need no lock.
  hands_.resize(setsOfSize(5));
  // Each thread counts into its own tables; they are added up at the end.
  std::vector<std::array<std::vector<Counts32>, 5>> local(static_cast<std::size_t>(threads));
  for (auto& tables : local) {
    for (int k = 0; k < 5; ++k) tables[static_cast<std::size_t>(k)].assign(setsOfSize(k), Counts32{});
  }

  forEachFirstCard(threads, [&](int thread, int a) {
    auto& tables = local[static_cast<std::size_t>(thread)];
    std::array<int, 5> cards{a, 0, 0, 0, 0};
    const HandWords wa = addCard({}, a + 1);
    for (cards[1] = a + 1; cards[1] < kCards; ++cards[1]) {
      const HandWords wb = addCard(wa, cards[1] + 1);
      for (cards[2] = cards[1] + 1; cards[2] < kCards; ++cards[2]) {
        const HandWords wc = addCard(wb, cards[2] + 1);
        for (cards[3] = cards[2] + 1; cards[3] < kCards; ++cards[3]) {
          const HandWords wd = addCard(wc, cards[3] + 1);
          for (cards[4] = cards[3] + 1; cards[4] < kCards; ++cards[4]) {
            const Outcome outcome = classify(addCard(wd, cards[4] + 1));
            hands_[indexOf(cards.data(), 5)] = outcome;
            // Stops before 31, the full hand, whose outcome is already in hands_. Positions are
            // read upwards, so each chosen set keeps the increasing order.
            for (unsigned subset = 0; subset < 31; ++subset) {
              std::array<int, 5> chosen{};
              int size = 0;
              for (int p = 0; p < 5; ++p) {
                if (subset & (1u << p)) chosen[static_cast<std::size_t>(size++)] = cards[static_cast<std::size_t>(p)];
              }
              ++tables[static_cast<std::size_t>(size)][indexOf(chosen.data(), size)][static_cast<std::size_t>(outcome)];
            }
          }
        }
      }
    }
  });

  bySize_ = std::move(local.front());
  for (std::size_t t = 1; t < local.size(); ++t) {
    for (std::size_t k = 0; k < 5; ++k) {
      for (std::size_t i = 0; i < bySize_[k].size(); ++i) {
        for (std::size_t o = 0; o < kOutcomeCount; ++o) bySize_[k][i][o] += local[t][k][i][o];
      }
    }
  }
}

HandOdds SubsetTally::oddsOf(const std::array<int, 5>& dealt) const {
  std::array<int, 5> sorted = dealt;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t j = 0; j < 5; ++j) {
    // Sorting has put equal cards side by side, so comparing neighbours finds every repeat.
    if (sorted[j] < 1 || sorted[j] > kCards || (j > 0 && sorted[j] == sorted[j - 1])) {
      throw std::invalid_argument("a hand needs five different cards 1..52");
    }
  }
  ContainingCounts containing{};
  for (unsigned set = 0; set < 32; ++set) {
    // The set's cards 0..51 in increasing order.
    std::array<int, 5> chosen{};
    int size = 0;
    // Walking the sorted cards gives indexOf() its order, while the bits of set still mean
    // positions in dealt. If dealt starts 30, 5, set 3 yields {4, 29} and is stored at
    // containing[3].
    for (int card : sorted) {
      for (std::size_t p = 0; p < 5; ++p) {
        if ((set & (1u << p)) && dealt[p] == card) chosen[static_cast<std::size_t>(size++)] = card - 1;
      }
    }
    const std::size_t index = indexOf(chosen.data(), size);
    if (size == 5) {
      // Only the hand itself contains all five of its cards, so its outcome counts one and the
      // others stay 0.
      containing[set][static_cast<std::size_t>(hands_[index])] = 1;
    } else {
      const Counts32& tally = bySize_[static_cast<std::size_t>(size)][index];
      std::copy(tally.begin(), tally.end(), containing[set].begin());
    }
  }
  return oddsFromContaining(containing);
}

}  // namespace naipera::core
