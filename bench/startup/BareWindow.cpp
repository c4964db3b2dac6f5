// The floor for the app's start-up figures: a bare Qt Widgets + Charts
// window of the app's size (390 x 844) with a title and a bar chart, and
// nothing else. It takes the app's measuring options: --exit-when-ready
// (exits once the window has been painted) and --screenshot FILE --after S.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cstdio>

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  QCommandLineParser cli;
  QCommandLineOption ready(QStringLiteral("exit-when-ready"), QStringLiteral("Exit once the window is painted."));
  QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Save a PNG and exit."), QStringLiteral("file"));
  QCommandLineOption after(QStringLiteral("after"), QStringLiteral("Seconds before the screenshot."),
                           QStringLiteral("seconds"), QStringLiteral("5"));
  cli.addOptions({ready, shot, after});
  cli.process(app);

  QWidget window;
  window.resize(390, 844);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Bare window")));
  auto* set = new QBarSet(QStringLiteral("minutes"));
  *set << 40 << 10 << 25 << 60 << 5 << 30 << 45;
  auto* series = new QBarSeries;
  series->append(set);
  auto* chart = new QChart;
  chart->addSeries(series);
  auto* x = new QBarCategoryAxis;
  x->append({"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"});
  auto* y = new QValueAxis;
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  layout->addWidget(new QChartView(chart));
  window.show();

  if (cli.isSet(ready)) {
    // Posted after the first expose and paint of the shown window.
    QTimer::singleShot(0, &app, [&] {
      window.repaint();
      std::fprintf(stderr, "bare_window: ready after %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
      QApplication::exit(0);
    });
  }
  if (cli.isSet(shot)) {
    const int ms = static_cast<int>(cli.value(after).toDouble() * 1000);
    QTimer::singleShot(ms, &app, [&] { QApplication::exit(window.grab().save(cli.value(shot), "PNG") ? 0 : 1); });
  }
  return QApplication::exec();
}
