// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>

#include "game/form1.h"
#include "engine/movelog.h"
#include "invariants.h"
#include "player.h"
#include "engine/settings.h"
#include "testing/fakes.h"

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

struct Counts : PlayCounts {
  long games = 0, logGrown = 0;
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
    // Most games start from a fresh window that reads the settings from the store. The others
    // begin with a short game of other rules on the window, then change the rules and press New
    // Game, so nothing of a larger or stranger game may linger. Either way a game depends on
    // its number and seed alone.
    const bool afterAnother = Chance(0.4);
    DrawSettings();
    if (!LoadFreshWindow()) return false;
    player_ = std::make_unique<RandomPlayer>(*form_, Mix(pick_()), &counts_);
    player_->echo = options_.verbose;
    if (afterAnother) {
      if (!PlayGame(Between(1, 40))) return false;
      DrawSettings();
      RuleSettings rules = form_->View();
      for (std::size_t i = 0; i < kSettings.size(); ++i) {
        SetSetting(rules, static_cast<int>(i), settings_[i]);
      }
      form_->SetRules(rules);
    }
    if (!PlayGame(options_.turns)) return false;
    if (form_->View().movebuffer.Size() > MoveLog::kInitialSize) ++counts_.logGrown;
    ++counts_.games;
    return CheckStoredSettings();
  }

 private:
  bool PlayGame(int turns) {
    form_->MOppSel_Click(Chance(0.5) ? 0 : 2);
    std::string fault = player_->NewGame();
    if (fault.empty()) fault = player_->Steps(turns);
    if (fault.empty()) fault = player_->Finish();
    return fault.empty() || Fail(fault);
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
    player_.reset();
    quiet_ = std::make_unique<FakePlatform>(KLOSSA_SOAK_DATA_DIR, Mix(pick_()));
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
      if (GetSetting(form_->View(), static_cast<int>(i)) != settings_[i]) {
        return Fail(std::string("the stored ") + kSettings[i].key + " was not loaded");
      }
    }
    return true;
  }

  // What the window stores on closing is what it was given.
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

  bool Fail(const std::string& fault) {
    std::fprintf(stderr, "klossa_soak: game %ld: %s\n  settings: %s\n  last steps:\n%s", game_,
                 fault.c_str(), settingsText_.c_str(), player_ ? player_->Recent().c_str() : "");
    if (form_) {
      std::fprintf(stderr, "  log (bufferpos %d, bufferend %d):", form_->View().bufferpos,
                   static_cast<int>(form_->View().bufferend));
      const int end = std::min(std::max<int>(form_->View().bufferpos, form_->View().bufferend) + 12,
                               form_->View().movebuffer.Size());
      for (int at = 0; at < end;) {
        const bool isThrow = IsThrowByte(form_->View().movebuffer(at));
        const int length = std::min(isThrow ? kThrowRecordSize : kMoveRecordSize, end - at);
        if (at + 80 >= form_->View().bufferpos || at + 80 >= form_->View().bufferend) {
          std::fprintf(stderr, "%s%d:(", at % 8 == 0 ? "\n   " : " ", at);
          for (int i = 0; i < length; ++i) {
            std::fprintf(stderr, i ? " %d" : "%d", int{form_->View().movebuffer(at + i)});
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
  std::unique_ptr<FakePlatform> quiet_;
  std::unique_ptr<Form1> form_;
  std::unique_ptr<RandomPlayer> player_;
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
