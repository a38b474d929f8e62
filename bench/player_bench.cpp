// SPDX-License-Identifier: GPL-3.0-or-later
// What the player feels: the board's repaints at three window sizes, a drag, a computer's turn
// through the real window with muted sounds (and the same search without a window beside it),
// the start-up with and without a sound device, and the CPU the game takes while it sits with
// the music playing. Runs on the platform Qt is given (offscreen, or a real X display).
//
// The start-up and idle benchmarks start other programs: klossa_startup_probe and klossa of
// this build, or those named by KLOSSA_BENCH_PROBE and KLOSSA_BENCH_GAME (another build's, to
// compare).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "measure.h"
#include "../tests/support/planted.h"
#include "ui/mainwindow.h"

namespace klossa::bench {
namespace {

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The real main window on mute services, its board view at a given size.
class WindowGame {
 public:
  WindowGame(int width, int height) {
    GameSetup setup;
    setup.services = table_.Services();
    setup.services.Window = nullptr;  // the window brings its own
    setup.dataDirectory = KLOSSA_BENCH_DATA_DIR;
    window_ = std::make_unique<MainWindow>(setup);
    window_->Load();
    window_->show();
    const QSize frame = window_->size() - window_->Board().size();
    window_->resize(QSize(width, height) + frame);
    Settle();
    window_->Board().repaint();
    Settle();
  }
  ~WindowGame() { window_->close(); }

  Form1& Game() { return window_->Game(); }
  BoardView& Board() { return window_->Board(); }
  MainWindow& Window() { return *window_; }
  BenchWindow& Table() { return table_; }

 private:
  BenchWindow table_;
  std::unique_ptr<MainWindow> window_;
};

void Label(benchmark::State& state, BoardView& board) {
  state.SetLabel(std::to_string(board.width()) + "x" + std::to_string(board.height()));
}

// The window's board at a small, a full HD and a 4K size.
void AtThreeSizes(benchmark::internal::Benchmark* run) {
  run->Args({1280, 880})
      ->Args({1920, 1080})
      ->Args({3840, 2160})
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("best", Best);
}

// Everything drawn again: the board picture, sixty stones, dice, markers, bar and status.
void FullRepaint(benchmark::State& state) {
  WindowGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) game.Board().repaint();
  Label(state, game.Board());
}
BENCHMARK(FullRepaint)->Apply(AtThreeSizes);

// One shape of the thinking bar goes (or comes back), as the search repaints it: through the
// window's "repaint now".
void PartialRepaint(benchmark::State& state) {
  WindowGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Form1& f = game.Game();
  Host& host = *f.View().platform.Window;
  int k = 0;
  for (auto _ : state) {
    // Planted: one shape at a time, as the search's bar changes, without a search around it.
    ShapeControl& shape = Planted(f).Think(k);
    const bool hide = shape.Width != 0;
    shape.Width = hide ? 0 : 165;
    shape.Visible = !hide;
    host.RepaintNow();
    k = (k + 1) % 25;
  }
  Label(state, game.Board());
}
BENCHMARK(PartialRepaint)->Apply(AtThreeSizes);

// A stone in the hand moves a few pixels and the window catches up with it.
void DragRepaint(benchmark::State& state) {
  WindowGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Form1& f = game.Game();
  f.SetTurn(1);
  const int k = f.FindPiece(1, 2);
  const PictureControl& stone = f.View().Image1(k);
  BoardView& board = game.Board();
  const QPointF grab = board.ToPixels({stone.Left + 240.0, stone.Top + 240.0});
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, board.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&board, &event);
  };
  send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  send(QEvent::MouseMove, grab + QPointF(40, 40), Qt::LeftButton);
  Settle();
  int step = 0;
  for (auto _ : state) {
    const double shift = 40 + (step++ % 2 == 0 ? 6 : 0);
    send(QEvent::MouseMove, grab + QPointF(shift, shift), Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
  Label(state, board);
}
BENCHMARK(DragRepaint)->Apply(AtThreeSizes);

// The computer's search for a plain throw in the middle game, without a window: the floor a
// turn in the window is measured against.
void TurnSearchAlone(benchmark::State& state) {
  Search(state, "plain");
}
BENCHMARK(TurnSearchAlone)->Unit(benchmark::kMillisecond)->ComputeStatistics("best", Best);

// The same turn through the window: the thinking bar shrinking shape by shape, each move and
// its markers on the screen before its (muted) sound, the menus mirrored afterwards and the
// last repaint drawn.
void TurnInWindow(benchmark::State& state) {
  WindowGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Form1& f = game.Game();
  const Scene scene = MakeScene(f, "plain");
  game.Board().repaint();
  int moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Restore(f);
    f.ClearLineBox();
    game.Board().repaint();
    Settle();
    const int log = f.View().bufferpos;
    state.ResumeTiming();
    game.Window().Run([&f] { f.MoveStone(); });
    QCoreApplication::processEvents();
    moves = (f.View().bufferpos - log) / 3;
  }
  state.counters["moves"] = moves;
  Label(state, game.Board());
}
BENCHMARK(TurnInWindow)->Apply(AtThreeSizes);

// One turn for an instruction count, collected alone: `valgrind --tool=callgrind
// --collect-atstart=no bench/klossa_player_bench
// --benchmark_filter=TurnInWindowCounted/3840/2160/1` counts neither the window's start nor the
// position set up again. The third number is how many turns the window played before: 0 for a fresh
// window's first (nothing it draws is drawn before), 1 for the turn TurnInWindow times over and
// over.
void TurnInWindowCounted(benchmark::State& state) {
  WindowGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Form1& f = game.Game();
  const Scene scene = MakeScene(f, "plain");
  auto turn = [&](bool counted) {
    scene.Restore(f);
    f.ClearLineBox();
    game.Board().repaint();
    Settle();
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    game.Window().Run([&f] { f.MoveStone(); });
    QCoreApplication::processEvents();
    if (counted) CALLGRIND_TOGGLE_COLLECT;
  };
  for (int64_t k = 0; k < state.range(2); ++k) turn(false);
  for (auto _ : state) turn(true);
  Label(state, game.Board());
}
BENCHMARK(TurnInWindowCounted)
    ->ArgsProduct({{800}, {600}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->ArgsProduct({{3840}, {2160}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

std::string Program(const char* variable, const char* built) {
  const char* given = std::getenv(variable);
  return given && *given ? given : built;
}

double RealtimeNs() {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count());
}

// The number after `before` in text, or -1.
double After(const std::string& text, const std::string& before) {
  const std::size_t at = text.find(before);
  if (at == std::string::npos) return -1;
  return std::strtod(text.c_str() + at + before.size(), nullptr);
}
double Before(const std::string& text, const std::string& after) {
  const std::size_t at = text.find(after);
  if (at == std::string::npos) return -1;
  const std::size_t start = text.rfind(' ', at - 2);
  return std::strtod(text.c_str() + start + 1, nullptr);
}

// Each start-up a run of its own, timed by the probe.
void FifteenStarts(benchmark::internal::Benchmark* run) {
  run->UseManualTime()
      ->Iterations(1)
      ->Repetitions(15)
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("best", Best);
}

// The probe, started afresh for each run: to the board's first frame, from the moment the
// process was started; with the sound output of SDL's dummy driver, or with none at all (a
// driver that does not exist).
void StartUp(benchmark::State& state, const char* driver) {
  const std::string probe = Program("KLOSSA_BENCH_PROBE", KLOSSA_BENCH_STARTUP_PROBE);
  double firstRss = 0, soundRss = 0, soundMs = 0;
  for (auto _ : state) {
    const std::string command =
        "env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=" + std::string(driver) +
        " KLOSSA_SPAWN_NS=" + std::to_string(static_cast<long long>(RealtimeNs())) + " " + probe +
        " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
      pclose(pipe);
    }
    const double frame = Before(output, "ms after the process was started");
    if (frame < 0) {
      state.SkipWithError(("the probe said: " + output).c_str());
      return;
    }
    state.SetIterationTime(frame / 1000);
    const std::size_t sound = output.find("sound open:");
    firstRss = After(output.substr(0, sound), "peak resident ");
    if (sound != std::string::npos) {
      soundMs = After(output, "sound open: ");
      soundRss = After(output.substr(sound), "peak resident ");
    } else {
      soundRss = firstRss;  // a build that opens the sound before its first frame
    }
  }
  state.counters["rss_first_frame_MB"] = firstRss;
  state.counters["rss_sound_open_MB"] = soundRss;
  state.counters["sound_open_after_ms"] = soundMs;
}
BENCHMARK_CAPTURE(StartUp, with_sound, "dummy")->Apply(FifteenStarts);
BENCHMARK_CAPTURE(StartUp, without_sound, "no-such-device")->Apply(FifteenStarts);

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's closing parenthesis; utime and stime are 14 and 15.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field && i <= 15; ++i) {
    if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game sits after start-up with its music playing (SDL's dummy driver mixes it in real
// time): the CPU of its first 10 seconds, and of the 5 seconds after the first 5, per 10.
void IdleWithMusic(benchmark::State& state) {
  const std::string game = Program("KLOSSA_BENCH_GAME", KLOSSA_BENCH_GAME_PROGRAM);
  double first = 0, steady = 0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::freopen("/dev/null", "w", stderr);
      execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double atFive = CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double atTen = CpuSeconds(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    first = atTen;
    steady = 2 * (atTen - atFive);
    state.SetIterationTime(atTen);
  }
  state.counters["cpu_first_10s"] = first;
  state.counters["cpu_steady_per_10s"] = steady;
}
BENCHMARK(IdleWithMusic)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond)
    ->ComputeStatistics("best", Best);

}  // namespace
}  // namespace klossa::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
