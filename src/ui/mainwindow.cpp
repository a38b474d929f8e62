// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include "engine/rulesdialog.h"
#include "ui/dialogmeasure.h"
#include "ui/firstframe.h"
#include "ui/newgamequestion.h"
#include "ui/shown.h"
#include "ui/windowicon.h"

namespace klossa {

namespace {

Platform WithHost(Platform services, Host* host) {
  services.Window = host;
  return services;
}

// A setup that leaves a service out gets the quiet one, here as in the game.
GameSetup WithQuietServices(GameSetup setup) {
  setup.services = WithQuietFallbacks(setup.services);
  return setup;
}

// The length of a whole UTF-8 character that starts at `at`, or 0 for a byte that starts none.
std::size_t CharacterAt(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A stored value as the player would find it in the file: a byte that is no character, and a
// control character, as \xNN; a long one cut short.
QString ShownValue(const std::string& text) {
  constexpr int kLongest = 40;
  QString shown;
  int characters = 0;
  std::size_t at = 0;
  for (; at < text.size() && characters < kLongest; ++characters) {
    const std::size_t length = CharacterAt(text, at);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      shown += QString("\\x%1").arg(byte, 2, 16, QChar('0'));
      ++at;
      continue;
    }
    shown += QString::fromUtf8(text.data() + at, static_cast<qsizetype>(length));
    at += length;
  }
  if (at < text.size()) shown += QString::fromUtf8("\u2026");
  return shown;
}

QString DamagedSettingsText(const std::string& file, const std::vector<DamagedSetting>& damaged) {
  QString list;
  for (const DamagedSetting& setting : damaged) {
    list +=
        QString("\n    %1=%2").arg(QString::fromStdString(setting.key), ShownValue(setting.text));
  }
  return WithParts(
             Words::tr(
                 "These settings in %1 are not ones the game can use, so each takes its default:"),
             {QString::fromStdString(file)}) +
         "\n" + list;
}

}  // namespace

MainWindow::MainWindow(GameSetup setup, QWidget* parent)
    : QMainWindow(parent),
      setup_(WithQuietServices(std::move(setup))),
      form_(std::make_unique<Form1>(WithHost(setup_.services, &host_))),
      pictures_(setup_.dataDirectory),
      manual_(QFile::decodeName(setup_.dataDirectory.c_str()), setup_.manualInWindow, this) {
  setWindowTitle(QString::fromStdString(form_->View().Caption));
  view_ = new BoardView(
      *form_, pictures_, [this](const auto& handler) { Run(handler); }, this);
  frame_ = new BoardFrame(*form_, view_, this);
  setCentralWidget(frame_);
  host_.SetView(view_);
  host_.SetBeforePaint([this] { BeforePaintInHandler(); });

  // The end of the music is a game event like any other: it goes through Run.
  setup_.services.Sequencer->SetDoneHandler([this] { Run([this] { form_->MMControl1_Done(); }); });
  menus_ = std::make_unique<GameMenus>(*menuBar(), form_->View().MenuBar,
                                       [this](const MenuEntry& entry) { MenuClicked(entry); });
  if (QAction* action = Action("NewGame")) action->setShortcut(QKeySequence("Ctrl+N"));
  if (QAction* action = Action("MUndo")) action->setShortcut(QKeySequence("Ctrl+Z"));
  if (QAction* action = Action("MRedo")) {
    action->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  }
  if (QAction* action = Action("MManual")) action->setShortcut(QKeySequence(Qt::Key_F1));
  auto* quit = new QAction(Words::tr("Quit"), this);
  quit->setShortcut(QKeySequence("Ctrl+Q"));
  connect(quit, &QAction::triggered, this, &QWidget::close);
  addAction(quit);
  // F10 opens the first menu, whose neighbours the arrow keys then reach.
  auto* menuKey = new QAction(Words::tr("Menus"), this);
  menuKey->setShortcut(QKeySequence(Qt::Key_F10));
  connect(menuKey, &QAction::triggered, this, [this] {
    if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
  });
  addAction(menuKey);

  // Sound notifications (the music has ended) are taken between events, never inside a handler;
  // the sound says when the next can be due, so an idle window sleeps between the music's ends.
  if (setup_.media) {
    mediaTimer_.setSingleShot(true);
    connect(&mediaTimer_, &QTimer::timeout, this, [this] {
      constexpr std::chrono::milliseconds kBusyLook{50};
      mediaTimer_.start(Busy() ? kBusyLook : setup_.media());
    });
    mediaTimer_.start(50);
  }
}

MainWindow::~MainWindow() {
  mediaTimer_.stop();
  setup_.services.Sequencer->SetDoneHandler({});
}

void MainWindow::Load() {
  ++busy_;
  try {
    form_->Form_Load();
  } catch (...) {
    --busy_;
    throw;
  }
  --busy_;
  loaded_ = true;
  // The first frame's board and stones are decoded while the window is fitted to the screen
  // (which has the fonts found and measured: as long again).
  pictures_.DecodeAhead(
      {form_->View().Picture, form_->View().Image1(0).Picture, form_->View().Image2(0).Picture});
  FitToScreen();
  PlaceWindow();
  view_->setFocus();
  view_->HandlerEnded();
  frame_->Strip().Refresh(false);
  // The icon's files are decoded only once the board is on the screen, or after a while if it
  // never is (started minimised): the desktop shows the launcher's icon until then.
  AfterFirstFrame(*view_, [this] { ShowIcon(); });
  QTimer::singleShot(2000, this, [this] { ShowIcon(); });
  menus_->Mirror();
  view_->update();
  if (!setup_.settingsProblem.empty()) {
    Tell(WithParts(
             Words::tr("The rule settings in %1 cannot be read (%2), so the game plays with the "
                       "default rules this time."),
             {QString::fromStdString(setup_.settingsFile),
              QString::fromStdString(setup_.settingsProblem)}) +
             "\n\n" + Words::tr("The file is left as it is: nothing of this run is saved to it."),
         false);
  }
  if (const auto damaged = setup_.services.Settings->TakeDamaged(); !damaged.empty()) {
    Tell(DamagedSettingsText(setup_.settingsFile, damaged), false);
  }
  CheckPictures();
  if (const std::string& problem = form_->View().strategyproblem; !problem.empty()) {
    QString list;
    for (const QString& line : QString::fromStdString(problem).split('\n')) list += "\n    " + line;
    Tell(Words::tr(
             "Marit cannot play in this run, so she is left out of the Opponent menu: the files "
             "of her strategies are missing or damaged:") +
             list + "\n\n" +
             WithParts(Words::tr("They were looked for in %1. Korvel and Tamsa play as ever."),
                       {QFile::decodeName(setup_.dataDirectory.c_str())}),
         false);
  }
}

void MainWindow::Tell(const QString& text, bool wait) {
  if (setup_.tell) {
    setup_.tell(text, wait);
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  if (wait) {
    box->exec();
  } else {
    // Shown once the window is up, without holding up the game.
    QTimer::singleShot(0, box, [box] { box->open(); });
  }
}

void MainWindow::ShowIcon() {
  if (iconShown_) return;
  iconShown_ = true;
  const QString stone = QString::fromStdString(form_->View().Image1(0).Picture);
  setWindowIcon(WindowIcon(QFile::decodeName(setup_.dataDirectory.c_str()), stone));
}

// Every picture the board can show right now is looked at, so the player hears at once (and
// once) about a file that is missing or broken, not when it would first be drawn. The board and
// the stones on it are decoded; the dice, not shown until a throw, only have their headers read,
// and are decoded when first drawn.
void MainWindow::CheckPictures() {
  pictures_.Decode(form_->View().Picture);
  pictures_.Decode(form_->View().Image1(0).Picture);
  pictures_.Decode(form_->View().Image2(0).Picture);
  for (int pips = 1; pips <= 6; ++pips) {
    pictures_.Check(form_->View().dicepics(pips));
    pictures_.Check(form_->View().smalldicepics(pips));
  }
  const auto missing = pictures_.TakeMissing();
  if (missing.empty()) return;
  QString list;
  for (const auto& picture : missing) {
    list += QString("\n    %1 (%2)")
                .arg(QString::fromStdString(picture.name), QString::fromStdString(picture.reason));
  }
  Tell(Words::tr("Some of the game's pictures are missing or damaged, so plain ones are drawn in "
                 "their place:") +
           list + "\n\n" +
           WithParts(Words::tr("They were looked for in %1."), {pictures_.Directory()}),
       false);
}

void MainWindow::Run(const std::function<void()>& handler) {
  if (Busy() || !loaded_ || unloaded_) return;
  ++busy_;
  guard_.Begin();
  view_->HandlerStarts();
  handler();
  guard_.End();
  --busy_;
  menus_->Mirror();
  view_->UpdateChanged();
  frame_->Strip().Refresh(false);
  CheckPictures();
  view_->HandlerEnded();
  if (closePending_) {
    closePending_ = false;
    close();
  }
}

// The handler paints or waits: the menus show what the game says now (Change Turn greyed out
// as soon as the computer is to move), and the pointer shows that the game is busy.
void MainWindow::BeforePaintInHandler() {
  if (!Busy()) return;
  guard_.ShowBusy();
  if (menus_ && menus_->Mirror()) menuBar()->repaint();
  if (frame_) frame_->Strip().Refresh(true);
}

QAction* MainWindow::Action(const std::string& name, int index) const {
  return menus_->Find(name, index);
}

void MainWindow::MenuClicked(const MenuEntry& entry) {
  const std::string& name = entry.Name;
  const int index = entry.Index;
  if (name == "Rules") {
    OpenRules();
  } else if (name == "MManual") {
    OpenManual();
  } else if (name == "MAbout") {
    OpenAbout();
  } else if (name == "MOppSel") {
    Run([&] { form_->MOppSel_Click(index); });
  } else if (name == "MStratSel") {
    Run([&] { form_->MStratSel_Click(index); });
  } else if (name == "MBoardSel") {
    Run([&] { form_->MBoardSel_Click(index); });
  } else if (name == "MStonesSel") {
    Run([&] { form_->MStonesSel_Click(index); });
  } else if (name == "MSoundSel") {
    Run([&] { form_->MSoundSel_Click(index); });
  } else if (name == "MRowNum") {
    Run([&] { form_->MRowNum_Click(); });
    view_->update();  // the numbers are no control of the game's: all of the board again
  } else if (name == "MAutoPass") {
    Run([&] { form_->MAutoPass_Click(); });
  } else if (name == "NewGame") {
    if (!Busy() && NewGameLosesGame(*form_) && !ConfirmNewGame(this)) return;
    Run([&] { form_->NewGame_Click(); });
  } else if (name == "MChange") {
    Run([&] { form_->MChange_Click(); });
  } else if (name == "DoBestTurn") {
    Run([&] { form_->DoBestTurn_Click(); });
  } else if (name == "DoBestMove") {
    Run([&] { form_->DoBestMove_Click(); });
  } else if (name == "MUndo") {
    Run([&] { form_->MUndo_Click(); });
  } else if (name == "MRedo") {
    Run([&] { form_->MRedo_Click(); });
  }
  // Strategy has no command; a click may still have toggled a tick in Qt.
  menus_->Mirror();
}

void MainWindow::OpenRules() {
  if (!rules_) {
    rules_ = new Form2([this] { return ChoicesFromSettings(form_->View()); },
                       [this](const RuleChoices& choices) {
                         Run([&] {
                           RuleSettings rules = form_->View();
                           ApplyChoices(rules, choices);
                           form_->SetRules(rules);
                         });
                       },
                       this);
    rules_->adjustSize();
    CentreOnScreen(*rules_);
  }
  rules_->ShowFromSettings();
}

void MainWindow::OpenAbout() {
  if (!about_) {
    const AboutFacts facts{QString::fromStdString(setup_.settingsFile),
                           QFile::decodeName(setup_.dataDirectory.c_str())};
    about_ = new Form3(facts, this);
    about_->adjustSize();
    CentreOnScreen(*about_);
  }
  about_->Open();
}

// The design's window is 632 pixels wide, a postage stamp on today's screens: open with the
// board at about four fifths of the screen's height instead, never wider than the screen.
void MainWindow::FitToScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const double aspect =
      BoardView::kDrawnWidth / (Form1::ScaleHeight + BoardFrame::kStripHeight);
  int height = available.height() * 4 / 5;
  int width = static_cast<int>(height * aspect);
  if (width > available.width() * 9 / 10) {
    width = available.width() * 9 / 10;
    height = static_cast<int>(width / aspect);
  }
  const QSize size(width, height + menuBar()->sizeHint().height());
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

// The board scaled for its first frame before that frame is painted: the picture as read is let
// go before the window's own pixels are drawn, so the two are never held together.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (loaded_) view_->ScaleBoardPicture();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (Busy()) {
    // The computer is in the middle of its turn; the window closes when it is done.
    closePending_ = true;
    event->ignore();
    return;
  }
  if (loaded_ && !unloaded_) {
    KeepPlace();
    ++busy_;
    form_->Form_Unload();
    --busy_;
    unloaded_ = true;
    // Every key written through the store in this run goes to disk here, in one piece; a file
    // that could not be read at the start is the player's and is never written over (they were
    // told so then).
    const std::string problem =
        setup_.settingsProblem.empty() ? setup_.services.Settings->Commit() : std::string();
    if (!problem.empty()) {
      Tell(WithParts(
               Words::tr("The rule settings cannot be saved to %1: %2."),
               {QString::fromStdString(setup_.settingsFile), QString::fromStdString(problem)}) +
               "\n\n" +
               Words::tr(
                   "Nothing of this run was saved; the next start has the settings of before."),
           true);
    }
  }
  if (rules_) rules_->close();
  if (about_) about_->close();
  if (ManualWindow* manual = manual_.Window()) manual->close();
  mediaTimer_.stop();
  event->accept();
}

}  // namespace klossa
