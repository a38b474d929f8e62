// klossa_soak: many games of the computer against itself under rule settings drawn at random,
// with the human's Best Turn, random drops of the human's stones, Undo and Redo thrown in. After
// every step the invariants of a game must hold; a fault stops the run and says how to repeat it.
//
//   klossa_soak [--games N] [--seed S] [--turns T] [--first G] [--verbose]
//
// Game g of seed S is the same game whatever N is, so `--seed S --first g --games 1` replays a
// failing game alone.

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "game/form1.h"
#include "invariants.h"
#include "rules/settings.h"
#include "support/quietplatform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif
#include <unistd.h>

namespace klossa::soak {
namespace {

struct Options {
  long games = 40;
  std::uint64_t seed = 1;
  int turns = 300;
  long first = 0;
  bool verbose = false;
};

struct Counts {
  long games = 0, steps = 0, bestTurns = 0, drops = 0, undos = 0, redos = 0, changes = 0;
  long newAfterUndo = 0, roundTrips = 0, logGrown = 0;
};

// A table index out of bounds aborts and a sanitizer ends the process, with no chance to say
// which game it was; the line is written ahead of each game, for the handler to print as is.
char replayLine[160] = "";

void SayReplay() {
  if (replayLine[0] != '\0') {
    [[maybe_unused]] const auto written = write(2, replayLine, std::strlen(replayLine));
  }
}

extern "C" void OnAbort(int) {
  SayReplay();
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

class Soak {
 public:
  Soak(const Options& options, Counts& counts) : options_(options), counts_(counts) {}

  // Plays game g; false after a fault has been reported.
  bool Play(long g) {
    game_ = g;
    std::snprintf(replayLine, sizeof replayLine,
                  "klossa_soak: stopped in game %ld; replay: klossa_soak --seed %llu --first %ld "
                  "--games 1 --turns %d\n",
                  g, static_cast<unsigned long long>(options_.seed), g, options_.turns);
    pick_.seed(Mix(options_.seed * 1000003ULL + static_cast<std::uint64_t>(g)));
    history_.clear();
    // Most games start from a fresh window that reads the settings from the store. The others
    // begin with a short game of other rules on the window, then change the rules and press New
    // Game, so nothing of a larger or stranger game may linger. Either way a game depends on
    // its number and seed alone.
    const bool afterAnother = Chance(0.4);
    DrawSettings();
    if (!LoadFreshWindow()) return false;
    if (afterAnother) {
      if (!PlayGame(Between(1, 40))) return false;
      DrawSettings();
      for (std::size_t i = 0; i < kSettings.size(); ++i) {
        SetSetting(*form_, static_cast<int>(i), settings_[i]);
      }
      Note("rules changed on the same window");
    }
    if (!PlayGame(options_.turns)) return false;
    if (form_->movebuffer.Size() > MoveLog::kInitialSize) ++counts_.logGrown;
    ++counts_.games;
    return CheckStoredSettings();
  }

 private:
  bool PlayGame(int turns) {
    form_->MOppSel_Click(Chance(0.5) ? 0 : 2);
    start_ = StartBoard(form_->VStart, form_->VNumb);
    if (!Step("New Game", [&] { form_->NewGame_Click(); })) return false;
    for (int t = 0; t < turns; ++t) {
      if (!PlayOneStep()) return false;
    }
    if (form_->MRedo.Enabled && !RedoAll()) return false;
    return RoundTripStep();
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(pick_) < p; }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick_); }

  void DrawSettings() {
    std::ostringstream text;
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      const SettingInfo& info = kSettings[i];
      settings_[i] = info.lowest + info.step * Between(0, (info.highest - info.lowest) / info.step);
      text << info.key << "=" << settings_[i] << " ";
    }
    settingsText_ = text.str();
  }

  bool LoadFreshWindow() {
    quiet_ = std::make_unique<QuietPlatform>(KLOSSA_SOAK_DATA_DIR, Mix(pick_()));
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      quiet_->settings.Write(kSettingsSection, kSettings[i].key, std::to_string(settings_[i]));
    }
    form_ = std::make_unique<Form1>(quiet_->Services());
    try {
      form_->Form_Load();
    } catch (const StartupError& error) {
      return Fail(std::string("start-up failed: ") + error.what());
    }
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      if (GetSetting(*form_, static_cast<int>(i)) != settings_[i]) {
        return Fail(std::string("the stored ") + kSettings[i].key + " was not loaded");
      }
    }
    Note("fresh window");
    return true;
  }

  // What the window would store on closing is what it was given.
  bool CheckStoredSettings() {
    form_->Form_Unload();
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      const std::string stored = quiet_->settings.Read(kSettingsSection, kSettings[i].key, "?");
      if (stored != std::to_string(settings_[i])) {
        return Fail(std::string("closing stored ") + kSettings[i].key + "=" + stored);
      }
    }
    return true;
  }

  bool PlayOneStep() {
    ++counts_.steps;
    const double roll = std::uniform_real_distribution<double>(0, 1)(pick_);
    if (roll < 0.57) return BestTurn();
    if (roll < 0.80) {
      const int drops = Between(1, 4);
      for (int i = 0; i < drops; ++i) {
        if (!Drop()) return false;
      }
      return true;
    }
    if (roll < 0.95) return UndoSome();
    if (roll < 0.99) {
      ++counts_.changes;
      return Step("Change Turn", [&] { form_->MChange_Click(); });
    }
    if (form_->MRedo.Enabled) return RedoAll();
    return RoundTripStep();
  }

  bool BestTurn() {
    ++counts_.bestTurns;
    return Step("Best Turn", [&] { form_->DoBestTurn_Click(); });
  }

  // A stone the player could pick up, dropped where a player might let go of it: mostly as far
  // as some of the dice still to play add up to, else on any position, now and then anywhere
  // in the window or on a stone.
  bool Drop() {
    Form1& f = *form_;
    std::vector<int> draggable;
    for (int k = 0; k <= 29; ++k) {
      if (f.Image1(k).Visible && f.Image1(k).Drag == DragMode::Automatic) draggable.push_back(k);
    }
    if (draggable.empty()) return true;
    ++counts_.drops;
    const int k =
        draggable[static_cast<std::size_t>(Between(0, static_cast<int>(draggable.size()) - 1))];
    const int from = f.IconToBoard(f.Image1(k).Left, f.Image1(k).Top);

    const double kind = std::uniform_real_distribution<double>(0, 1)(pick_);
    std::ostringstream what;
    if (kind < 0.08) {
      const int index = Between(0, 29);
      if (f.Image2(index).Visible) {
        what << "drop stone " << k << " from " << from << " on computer stone " << index;
        return Step(what.str(), [&] { f.Image2_DragDrop(index, k, 0, 0); });
      }
    }
    if (kind < 0.12) {
      const double x = Between(-600, 10000), y = Between(-600, 7000);
      what << "drop stone " << k << " from " << from << " at (" << x << ", " << y << ")";
      return Step(what.str(), [&] { f.Form_DragDrop(k, x, y); });
    }
    int to = Between(1, 26);
    if (kind < 0.6 && from > 0) {
      std::vector<int> open;
      for (int e = 1; e <= f.movesnum; ++e) {
        if (f.dicemoves(2, e) == 0) open.push_back(f.dicemoves(1, e));
      }
      std::shuffle(open.begin(), open.end(), pick_);
      const int take =
          open.empty() ? 0 : Between(1, std::min<int>(3, static_cast<int>(open.size())));
      int sum = 0;
      for (int i = 0; i < take; ++i) sum += open[static_cast<std::size_t>(i)];
      if (take > 0) to = std::min(from + sum, 26);
    }
    const int slot = Between(0, f.gamestones - 1);
    const double x = f.slotpos(1, slot, to, 1) + 384, y = f.slotpos(2, slot, to, 1) + 384;
    what << "drop stone " << k << " from " << from << " on " << to << " (slot " << slot << ")";
    return Step(what.str(), [&] { f.Form_DragDrop(k, x, y); });
  }

  // Several undos, then as many redos, or now and then a new move where the undos stopped.
  bool UndoSome() {
    if (!form_->MUndo.Enabled) return BestTurn();
    const Snapshot before = Snapshot::Of(*form_);
    const bool redoWasOffered = form_->MRedo.Enabled;
    const int n = Between(1, 6);
    int done = 0;
    for (; done < n && form_->MUndo.Enabled; ++done) {
      ++counts_.undos;
      if (!Step("Undo", [&] { form_->MUndo_Click(); })) return false;
    }
    if (Chance(0.3)) {
      ++counts_.newAfterUndo;
      if (form_->turn == 1 && Chance(0.5)) return Drop();
      return BestTurn();
    }
    // Redo until the game is back where the undos began: one press per move, and one more for
    // throws recorded after the last move. What comes back is the board and the log, and the
    // throw too unless the throws after the last move are beyond Redo's reach (they were never
    // cut off by a new history, so bufferend stops at the last move).
    int presses = 0;
    while (form_->MRedo.Enabled && form_->bufferpos < before.bufferpos) {
      if (++presses > done + 1) return Fail("more redos than undos were needed to come back");
      ++counts_.redos;
      if (!Step("Redo", [&] { form_->MRedo_Click(); })) return false;
    }
    // Part way through an earlier undo the game may stand just after a throw, which no Redo
    // stops at (a press plays the next move); the steps were checked, there is nothing to compare.
    if (redoWasOffered) return true;
    const bool back = form_->bufferpos == before.bufferpos;
    if (!back && !(form_->bufferpos == form_->bufferend && before.bufferpos > before.bufferend)) {
      return Fail("undo then redo stopped at byte " + std::to_string(form_->bufferpos) +
                  " short of " + std::to_string(before.bufferpos));
    }
    if (auto fault = Differences(before, Snapshot::Of(*form_), back); !fault.empty()) {
      return Fail("undo then as many redos: " + fault);
    }
    return true;
  }

  bool RedoAll() {
    for (int guard = 0; form_->MRedo.Enabled; ++guard) {
      if (guard > form_->movebuffer.Size()) return Fail("Redo is offered for ever");
      ++counts_.redos;
      if (!Step("Redo", [&] { form_->MRedo_Click(); })) return false;
    }
    return true;
  }

  bool RoundTripStep() {
    ++counts_.roundTrips;
    Note("undo of the whole log and redo of all of it");
    if (auto fault = RoundTrip(*form_, start_); !fault.empty()) return Fail(fault);
    return true;
  }

  template <typename Action>
  bool Step(const std::string& what, Action action) {
    Note(what);
    action();
    if (auto fault = CheckAll(*form_, start_); !fault.empty()) return Fail(fault);
    return true;
  }

  void Note(const std::string& what) {
    std::ostringstream line;
    line << what << "  [turn " << form_->turn << ", dice " << int{form_->dice(0)} << " "
         << int{form_->dice(1)} << ", bufferpos " << form_->bufferpos << "]";
    history_.push_back(line.str());
    if (history_.size() > 40) history_.pop_front();
    if (options_.verbose) std::printf("game %ld: %s\n", game_, line.str().c_str());
  }

  bool Fail(const std::string& fault) {
    std::fprintf(stderr, "klossa_soak: game %ld: %s\n  settings: %s\n  last steps:\n", game_,
                 fault.c_str(), settingsText_.c_str());
    for (const auto& line : history_) std::fprintf(stderr, "    %s\n", line.c_str());
    if (form_) {
      std::fprintf(stderr, "  log (bufferpos %d, bufferend %d):", form_->bufferpos,
                   static_cast<int>(form_->bufferend));
      const int end = std::min(std::max<int>(form_->bufferpos, form_->bufferend) + 12,
                               form_->movebuffer.Size());
      for (int at = 0; at < end;) {
        const bool isThrow = form_->movebuffer(at) > 52;
        const int length = std::min(isThrow ? 2 : 3, end - at);
        if (at + 80 >= form_->bufferpos || at + 80 >= form_->bufferend) {
          std::fprintf(stderr, "%s%d:(", at % 8 == 0 ? "\n   " : " ", at);
          for (int i = 0; i < length; ++i) {
            std::fprintf(stderr, i ? " %d" : "%d", int{form_->movebuffer(at + i)});
          }
          std::fprintf(stderr, ")");
        }
        at += length;
      }
      std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "  replay: klossa_soak --seed %llu --first %ld --games 1 --turns %d\n",
                 static_cast<unsigned long long>(options_.seed), game_, options_.turns);
    return false;
  }

  const Options& options_;
  Counts& counts_;
  std::mt19937_64 pick_;
  long game_ = 0;
  std::array<int, kSettings.size()> settings_{};
  std::string settingsText_;
  std::unique_ptr<QuietPlatform> quiet_;
  std::unique_ptr<Form1> form_;
  Board start_{};
  std::deque<std::string> history_;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto number = [&](auto& into) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long long value = std::strtoll(argv[++i], &end, 10);
      if (*end != '\0' || value < 0) return false;
      into = static_cast<std::remove_reference_t<decltype(into)>>(value);
      return true;
    };
    bool ok = true;
    if (arg == "--games") {
      ok = number(options.games);
    } else if (arg == "--seed") {
      ok = number(options.seed);
    } else if (arg == "--turns") {
      ok = number(options.turns);
    } else if (arg == "--first") {
      ok = number(options.first);
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(
          stderr,
          "usage: klossa_soak [--games N] [--seed S] [--turns T] [--first G] [--verbose]\n");
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace klossa::soak

int main(int argc, char** argv) {
  using namespace klossa::soak;
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  std::signal(SIGABRT, OnAbort);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(SayReplay);
#endif
  const auto started = std::chrono::steady_clock::now();
  Counts counts;
  Soak soak(options, counts);
  for (long g = options.first; g < options.first + options.games; ++g) {
    if (!soak.Play(g)) return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "klossa_soak: %ld games (seed %llu, up to %d turns each), %ld steps: %ld Best Turns, %ld "
      "drops, %ld undos, %ld redos, %ld Change Turns, %ld new moves after undo, %ld whole-log "
      "round trips, %ld logs grown past %d bytes; %.1f s, all invariants held\n",
      counts.games, static_cast<unsigned long long>(options.seed), options.turns, counts.steps,
      counts.bestTurns, counts.drops, counts.undos, counts.redos, counts.changes,
      counts.newAfterUndo, counts.roundTrips, counts.logGrown, klossa::MoveLog::kInitialSize,
      seconds);
  return 0;
}
