// vellora-bare-window: a bare Qt main window of the main frame's size, started as the program is
// started, for tools/measure_startup.sh to compare the program's start-up with. Its title is
// "Bare Qt window".

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare Qt window"));
  // The main frame's 12000 x 9000 twips at 15 twips a pixel.
  window.resize(800, 600);
  window.show();
  return QApplication::exec();
}
