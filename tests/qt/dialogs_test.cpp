#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qt/accessible_widgets.h"
#include "qt/conversions.h"
#include "qt/desktop_platform.h"
#include "qt/qt_dialogs.h"
#include "ui/scripted_dialogs.h"

namespace vellora::qt {
namespace {

// Acts on the modal dialog once it is open.
void when_modal_opens(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget* modal = QApplication::activeModalWidget())
      act(*modal);
    else
      when_modal_opens(act);
  });
}

TEST(Dialogs, MessageBoxesAnswerWithTheButtonChosen) {
  struct Case {
    ui::MsgButtons buttons;
    std::function<void(QMessageBox&)> user;
    ui::MsgAnswer answer;
  };
  const auto press = [](QMessageBox::StandardButton b) {
    return [b](QMessageBox& box) { box.button(b)->click(); };
  };
  const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
  const Case cases[] = {
      {ui::MsgButtons::YesNoCancel, press(QMessageBox::No), ui::MsgAnswer::No},
      {ui::MsgButtons::YesNoCancel, escape, ui::MsgAnswer::Cancel},
      {ui::MsgButtons::OkCancel, press(QMessageBox::Ok), ui::MsgAnswer::Ok},
      {ui::MsgButtons::AbortRetryIgnore, press(QMessageBox::Ignore), ui::MsgAnswer::Ignore},
      {ui::MsgButtons::RetryCancel, press(QMessageBox::Retry), ui::MsgAnswer::Retry},
      {ui::MsgButtons::YesNo, escape, ui::MsgAnswer::No},
      {ui::MsgButtons::OkHelp, press(QMessageBox::Help), ui::MsgAnswer::Help},
      {ui::MsgButtons::OkHelp, press(QMessageBox::Ok), ui::MsgAnswer::Ok},
  };
  QtDialogs dialogs;
  for (const Case& c : cases) {
    QString shown;
    when_modal_opens([&](QWidget& modal) {
      auto& box = static_cast<QMessageBox&>(modal);
      shown = box.text();
      c.user(box);
    });
    EXPECT_EQ(
        dialogs.message_box("WARNING!\rIn Procedure <b>Caf\xE9</b>", c.buttons, ui::MsgIcon::Critical, ""),
        c.answer);
    // Lines break at CR, the text is never markup, and Windows-1252 arrives as Unicode.
    EXPECT_EQ(shown, QString::fromUtf8("WARNING!\nIn Procedure <b>Café</b>"));
  }
}

// A screen reader meets a message box by the title it was given; one titled with the program's
// name alone, which the main window has too, by its message's first line.
TEST(Dialogs, AMessageBoxIsNamedByItsOwnTitleOrElseItsFirstLine) {
  struct Case {
    const char* text;
    std::string title;
    const char* name;
  };
  const Case cases[] = {
      {"File Exists!  Replace?", "Save VEL File", "Save VEL File"},
      {"Save Current Work?", ui::kAppTitle, "Save Current Work?"},
      {"WARNING!\rIn Procedure Translate", "", "WARNING!"},
      {"Unable to load the score file a.vel.\r\nIt is not a score.", ui::kAppTitle,
       "Unable to load the score file a.vel."},
  };
  QtDialogs dialogs;
  for (const Case& c : cases) {
    QString name;
    QString title;
    when_modal_opens([&](QWidget& modal) {
      QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&modal);
      name = reader != nullptr ? reader->text(QAccessible::Name) : QString();
      title = modal.windowTitle();
      static_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
    });
    dialogs.message_box(c.text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, c.title);
    EXPECT_EQ(name.toStdString(), c.name) << c.text;
    // The title bar shows the title given all the same.
    EXPECT_EQ(title.toStdString(), c.title.empty() ? ui::kAppTitle : c.title) << c.text;
  }
}

TEST(Dialogs, TheInputPromptGivesTheTypedTextOrNothingWhenCancelled) {
  QtDialogs dialogs;
  when_modal_opens([](QWidget& modal) {
    auto* edit = modal.findChild<QLineEdit*>();
    edit->setText(QString::fromUtf8("Sé"));
    static_cast<QInputDialog&>(modal).accept();
  });
  EXPECT_EQ(dialogs.input_box("Goto Page", "Vellora", "1"), "S\xE9");
  when_modal_opens([](QWidget& modal) { static_cast<QInputDialog&>(modal).reject(); });
  EXPECT_EQ(dialogs.input_box("Goto Page", "Vellora", "1"), "");
}

// The print dialog's controls, found by their object names.
struct PrintControls {
  explicit PrintControls(QWidget& dialog)
      : printer(*dialog.findChild<QComboBox*>("printer")),
        pdf_file(*dialog.findChild<QLineEdit*>("pdf_file")),
        all_pages(*dialog.findChild<QRadioButton*>("all_pages")),
        page_range(*dialog.findChild<QRadioButton*>("page_range")),
        from_page(*dialog.findChild<QSpinBox*>("from_page")),
        to_page(*dialog.findChild<QSpinBox*>("to_page")),
        copies(*dialog.findChild<QSpinBox*>("copies")),
        ok(*dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)) {}
  QComboBox& printer;
  QLineEdit& pdf_file;
  QRadioButton& all_pages;
  QRadioButton& page_range;
  QSpinBox& from_page;
  QSpinBox& to_page;
  QSpinBox& copies;
  QPushButton& ok;
};

const ui::PrinterRequest kThreePages{.printers = {"Office", "Caf\xE9 Laser"},
                                     .current = 1,
                                     .min_page = 1,
                                     .max_page = 3,
                                     .from_page = 2,
                                     .to_page = 2};

TEST(Dialogs, ThePrintDialogOpensOnThePrinterAndPageOfferedAndGivesTheChoices) {
  QtDialogs dialogs;
  QStringList listed;
  QStringList names;
  when_modal_opens([&](QWidget& modal) {
    PrintControls c(modal);
    for (int i = 0; i < c.printer.count(); ++i) listed << c.printer.itemText(i);
    for (QWidget* w :
         std::initializer_list<QWidget*>{&c.printer, &c.pdf_file, &c.from_page, &c.to_page, &c.copies})
      names << w->accessibleName();
    EXPECT_EQ(c.printer.currentIndex(), 1);
    EXPECT_TRUE(c.page_range.isChecked());
    EXPECT_EQ(c.from_page.value(), 2);
    EXPECT_EQ(c.to_page.value(), 2);
    EXPECT_FALSE(c.pdf_file.isEnabled()) << "a printer needs no file name";
    c.copies.setValue(3);
    c.ok.click();
  });
  std::optional<ui::PrinterAnswer> answer = dialogs.choose_printer(kThreePages);
  EXPECT_EQ(listed, (QStringList{"Office", QString::fromUtf8("Café Laser"), "PDF file"}));
  EXPECT_EQ(names, (QStringList{"Printer", "File name", "From", "To", "Copies"}));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->printer, 1);
  EXPECT_FALSE(answer->all_pages);
  EXPECT_EQ(answer->from_page, 2);
  EXPECT_EQ(answer->to_page, 2);
  EXPECT_EQ(answer->copies, 3);

  // Into a PDF file, all pages: OK waits for the file's name.
  when_modal_opens([](QWidget& modal) {
    PrintControls c(modal);
    c.printer.setCurrentIndex(2);
    c.all_pages.setChecked(true);
    EXPECT_FALSE(c.ok.isEnabled());
    c.pdf_file.setText(QString::fromUtf8("/tmp/Café.pdf"));
    EXPECT_TRUE(c.ok.isEnabled());
    c.ok.click();
  });
  answer = dialogs.choose_printer(kThreePages);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->printer, ui::PrinterAnswer::kPdfFile);
  EXPECT_EQ(answer->pdf_file, QFile::encodeName(QString::fromUtf8("/tmp/Café.pdf")).toStdString());
  EXPECT_TRUE(answer->all_pages);
  EXPECT_EQ(answer->copies, 1);
}

// Asked to open on the PDF file (no installed printer takes a page description), the dialog does
// so and waits for the file's name; a printer picked by hand is answered as ever.
TEST(Dialogs, ThePrintDialogOpensOnThePdfFileWhenAskedTo) {
  QtDialogs dialogs;
  ui::PrinterRequest request = kThreePages;
  request.current = ui::PrinterAnswer::kPdfFile;
  when_modal_opens([](QWidget& modal) {
    PrintControls c(modal);
    EXPECT_EQ(c.printer.currentText(), "PDF file");
    EXPECT_TRUE(c.pdf_file.isEnabled());
    EXPECT_FALSE(c.ok.isEnabled()) << "OK waits for the file's name";
    c.printer.setCurrentIndex(0);
    EXPECT_FALSE(c.pdf_file.isEnabled());
    EXPECT_TRUE(c.ok.isEnabled());
    c.ok.click();
  });
  const std::optional<ui::PrinterAnswer> answer = dialogs.choose_printer(request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->printer, 0);
  EXPECT_TRUE(answer->pdf_file.empty());
}

TEST(Dialogs, ThePrintDialogTakesOnlyPagesTheScoreHas) {
  QtDialogs dialogs;
  ui::PrinterRequest request = kThreePages;
  request.current = 5;  // a printer no longer installed: the dialog opens on the first
  when_modal_opens([](QWidget& modal) {
    PrintControls c(modal);
    EXPECT_EQ(c.printer.currentIndex(), 0);
    c.from_page.setValue(0);
    c.to_page.setValue(4);
    EXPECT_EQ(c.from_page.value(), 1);
    EXPECT_EQ(c.to_page.value(), 3);
    c.copies.setValue(0);
    EXPECT_EQ(c.copies.value(), 1);
    // Typing a page chooses the range; one that runs backwards is not taken.
    c.all_pages.setChecked(true);
    c.from_page.setValue(3);
    c.to_page.setValue(2);
    EXPECT_TRUE(c.page_range.isChecked());
    EXPECT_FALSE(c.ok.isEnabled());
    c.all_pages.setChecked(true);
    EXPECT_TRUE(c.ok.isEnabled());
    static_cast<QDialog&>(modal).reject();
  });
  EXPECT_FALSE(dialogs.choose_printer(request));
}

// Two warnings of one command, shown from a window that stands above the main window (as Event
// Info does): the second belongs to that window as the first does, above it and with the keyboard,
// though the desktop has not yet given that window the keyboard back when the second opens.
TEST(Dialogs, ASecondMessageBelongsToTheWindowTheFirstGaveTheKeyboardBackTo) {
  QMainWindow main;
  main.show();
  QMainWindow above;
  above.setWindowFlag(Qt::WindowStaysOnTopHint);
  above.show();
  above.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&above));
  QtDialogs dialogs;
  std::vector<QWidget*> owners;
  for (int i = 0; i < 2; ++i) {
    when_modal_opens([&owners](QWidget& box) {
      owners.push_back(box.parentWidget());
      static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    dialogs.message_box("Error " + std::to_string(i + 1), ui::MsgButtons::Ok, ui::MsgIcon::Critical, "");
  }
  EXPECT_EQ(owners, (std::vector<QWidget*>{&above, &above}));
}

// A warning shown again after its Help button keeps the keyboard, whichever window the desktop makes
// active once it is up (the main window the box before gave the keyboard back to, or the help its
// Help button opened, both of which the box keeps the keyboard from): Return, Escape, or Tab to its
// OK and Space answer it with OK, and the help stays open beside it.
TEST(Dialogs, AWarningShownAgainAfterItsHelpKeepsTheKeyboard) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile page(folder.filePath("index.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(
      "<html><head><title>Help</title></head><body><h1 id=\"topic-1\">Chord warnings</h1></body></html>");
  page.close();
  QMainWindow main;
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  ui::ScriptedDialogs reports;
  DesktopHelp help(folder.path().toStdString(), reports);
  QtDialogs dialogs;
  struct Case {
    bool help_made_active;
    std::vector<Qt::Key> keys;
  };
  const Case cases[] = {
      {false, {Qt::Key_Return}},
      {true, {Qt::Key_Escape}},
      {false, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}},
      {true, {Qt::Key_Return}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.help_made_active ? "the help" : "the main window") + " made active, " +
                 QKeySequence(c.keys.front()).toString().toStdString() + " first");
    int shown = 0;
    bool took_the_keyboard = false;
    bool named_active = false;
    bool answered_by_keys = false;
    const std::function<void(QWidget&)> shown_again = [&](QWidget& box) {
      ++shown;
      QWidget* made_active = c.help_made_active ? static_cast<QWidget*>(help.window()) : &main;
      made_active->activateWindow();
      // The desktop's late answer to the program's own request comes first.
      QTest::qWait(50);
      took_the_keyboard = QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; }, 2000);
      QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&box);
      named_active = reader != nullptr && reader->state().active;
      // The keys go where the desktop sends them: to the window with the keyboard.
      for (Qt::Key key : c.keys)
        if (QWindow* focus = QGuiApplication::focusWindow()) QTest::keyClick(focus, key);
      answered_by_keys = QTest::qWaitFor([&box] { return !box.isVisible(); }, 2000);
      if (!answered_by_keys) static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    };
    when_modal_opens([&](QWidget& box) {
      ++shown;
      static_cast<QMessageBox&>(box).button(QMessageBox::Help)->click();
      when_modal_opens(shown_again);
    });
    ui::message_box_with_help(dialogs, "WARNING!\rSum of Inserted notes excedes allowable limit",
                              ui::MsgIcon::Critical, ui::kAppTitle, [&help] { help.show_topic(1); });
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(took_the_keyboard);
    EXPECT_TRUE(named_active) << "a screen reader is told of another window as active";
    EXPECT_TRUE(answered_by_keys);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible()) << "the help went with the warning";
    help.window()->hide();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  }
  EXPECT_TRUE(reports.messages().empty());
}

// Qt's warnings of the accessible lists, caught while a test walks them.
std::vector<std::string>* caught_warnings = nullptr;
void catch_warning(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (caught_warnings != nullptr) caught_warnings->push_back(text.toStdString());
}

// Every accessible below `node`, as a screen reader walks them; the lists' items by their names.
void walk(QAccessibleInterface* node, std::map<std::string, std::vector<std::string>>& lists, int depth = 0) {
  if (node == nullptr || depth > 40) return;
  const int children = node->childCount();
  for (int i = 0; i < children; ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    if (node->role() == QAccessible::List && child->role() == QAccessible::ListItem)
      lists[node->text(QAccessible::Name).toStdString()].push_back(
          child->text(QAccessible::Name).toStdString());
    walk(child, lists, depth + 1);
  }
}

// A screen reader reads the file dialog's lists of a folder's files as the lists show them: each
// file once, by its name, and no cell the list does not have (Qt's own table for such a list counts
// the rows at the top of the file system, times every column, and warns of each cell it lacks).
TEST(Dialogs, AReaderMeetsTheFilesOfTheFolderInTheFileDialogsLists) {
  install_accessible_widgets();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"etude.mid", "minuet.mid", "sonata.mid"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  std::vector<std::string> warnings;
  std::map<std::string, std::vector<std::string>> lists;
  when_modal_opens([&](QWidget& dialog) {
    auto* files = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([files] { return files->model()->rowCount(files->rootIndex()) == 3; }));
    caught_warnings = &warnings;
    const QtMessageHandler before = qInstallMessageHandler(catch_warning);
    walk(QAccessible::queryAccessibleInterface(&dialog), lists);
    qInstallMessageHandler(before);
    caught_warnings = nullptr;
    static_cast<QDialog&>(dialog).reject();
  });
  QtDialogs dialogs;
  EXPECT_FALSE(dialogs.open_file({.title = "Load MIDI File",
                                  .filter = "Midi Files (*.mid)|*.mid",
                                  .initial_dir = folder.path().toStdString()}));
  for (const std::string& warning : warnings) ADD_FAILURE() << warning;
  // In the order the folder was read, which the list may not have sorted yet.
  std::vector<std::string> files = lists["Files"];
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"etude.mid", "minuet.mid", "sonata.mid"}));
}

// A name longer than the folder takes is handed over like any other, so that the save says why it
// cannot be written: Qt's own dialog stayed open on it without a word.
TEST(Dialogs, TheSaveDialogHandsOverANameLongerThanTheFolderTakes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const int length : {40, 300}) {
    SCOPED_TRACE(length);
    const QString name = QString(length, u'n') + QStringLiteral(".vel");
    when_modal_opens([&](QWidget& dialog) {
      auto* file_name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(file_name, nullptr);
      file_name->setText(name);
      QTest::keyClick(file_name, Qt::Key_Return);
      // A dialog that kept itself open fails the test rather than waiting for ever.
      QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog&>(dialog).reject(); });
    });
    QtDialogs dialogs;
    const std::optional<std::string> chosen = dialogs.save_file({.title = "Save Vellora File",
                                                                 .filter = "Vellora Files (*.vel)|*.vel",
                                                                 .initial_dir = folder.path().toStdString(),
                                                                 .default_ext = "vel"});
    EXPECT_EQ(chosen, QFile::encodeName(QDir(folder.path()).filePath(name)).toStdString());
  }
}

// A name is bytes: the save dialog proposes the open score's name spelled in Latin-1 (with a byte no
// encoding gives) as near as text shows it, and taken as proposed it is that file's own name.
TEST(Dialogs, AProposedNameInAnyEncodingIsGivenBackAsItsOwnBytes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string proposed = folder.path().toStdString() + "/sc\xe9ne-\xff.vel";
  when_modal_opens([](QWidget& dialog) {
    auto* file_name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(file_name, nullptr);
    QTest::keyClick(file_name, Qt::Key_Return);
    QTimer::singleShot(0, &dialog, [&dialog] { static_cast<QDialog&>(dialog).reject(); });
  });
  QtDialogs dialogs;
  EXPECT_EQ(dialogs.save_file({.title = "Save Vellora File",
                               .filter = "Vellora Files (*.vel)|*.vel",
                               .initial_dir = folder.path().toStdString(),
                               .file_name = proposed,
                               .default_ext = "vel"}),
            proposed);
}

TEST(Dialogs, FileFiltersBecomeQtNameFilters) {
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"Vellora Files (*.vel)|*.vel|All Files (*.*)|*.*", {"Vellora Files (*.vel)", "All Files (*)"}},
      {"Braille Music|*.brm;*.brf", {"Braille Music (*.brm *.brf)"}},
      {"Midi Files (*.mid)|*.mid|", {"Midi Files (*.mid)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(name_filters(c.filter), c.expected) << c.filter;
}

TEST(Conversions, CaretPositionsCountCrLfAsTwoInTheModelAndOneInTheWidget) {
  const std::string text = "ab\r\ncd\ref";  // a lone CR shows as a line break too
  const struct {
    int model;
    int widget;
  } cases[] = {{0, 0}, {2, 2}, {4, 3}, {6, 5}, {7, 6}, {9, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(widget_position(text, c.model), c.widget) << c.model;
    EXPECT_EQ(model_position(text, c.widget), c.model) << c.widget;
  }
  EXPECT_EQ(widget_position(text, 3), 3);  // between CR and LF: after the line break
  EXPECT_EQ(model_position(text, 99), 9);
  EXPECT_EQ(to_widget_lines(text), "ab\ncd\nef");
  EXPECT_EQ(from_widget_lines("ab\ncd"), "ab\r\ncd");
}

TEST(Conversions, KeysArriveWithTheProgramsKeyCodes) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
  } cases[] = {
      {Qt::Key_A, Qt::ShiftModifier, 65},
      {Qt::Key_F1, {}, 112},
      {Qt::Key_Left, {}, 37},
      {Qt::Key_Delete, {}, 46},
      {Qt::Key_Return, {}, 13},
      {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_5, {}, 53},
      {Qt::Key_Comma, {}, 188},
  };
  for (const auto& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(key_code(event), c.code) << c.key;
  }
  // A key that types a character the table names no key for has a code of its own; a key that types
  // nothing and is not in the table has none.
  EXPECT_EQ(key_code(QKeyEvent(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, "#")), 223);
  EXPECT_EQ(key_code(QKeyEvent(QEvent::KeyPress, Qt::Key_Eacute, {}, QString(QChar(0xE9)))), 223);
  EXPECT_EQ(key_code(QKeyEvent(QEvent::KeyPress, Qt::Key_Launch0, {})), 0);
  EXPECT_EQ(shift_state(Qt::ShiftModifier | Qt::AltModifier), 5);
  EXPECT_EQ(strip_mnemonic("Save &As && Exit"), "Save As & Exit");
}

}  // namespace
}  // namespace vellora::qt
