// Opens the real calculator window, waits for its first paint, then clicks
// Command1 N times with random entries, letting the window repaint after
// each, and prints the process's peak and current resident memory before and
// after the clicks as one JSON line.
//
// Usage: click_driver [CLICKS]
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWindow>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "zelvo/qt/calculator_window.hpp"

namespace {

long status_kib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

// Channels on the band and step, refusals of every kind, and junk: what a
// day of typing and pasting might bring. Drawn from a fixed pool, so that
// once every glyph has been drawn and cached, any further growth is a leak.
class Entries {
 public:
  Entries() {
    for (auto& entry : pool_) entry = make();
  }
  const QString& next() { return pool_[pick(rng_) % pool_.size()]; }

 private:
  QString make() {
    switch (pick(rng_) % 8) {
      case 0:
        return QString::number(399000 + 25 * static_cast<int>(pick(rng_) % 5000));  // some outside
      case 1:
        return QString::number(400000 + static_cast<int>(pick(rng_) % 120001));      // mostly off step
      case 2:
        return QString::number(430000.0 + (pick(rng_) % 2000) / 1000.0, 'f', 3);
      case 3: {
        // What gets pasted by mistake: ASCII, full-width forms, ideographs
        // and the ideographic space.
        QString junk;
        const unsigned length = pick(rng_) % 40;
        for (unsigned i = 0; i < length; ++i) {
          const unsigned range = pick(rng_) % 4;
          const unsigned c = range == 0   ? 0x20 + pick(rng_) % 0x5F
                             : range == 1 ? 0xFF01 + pick(rng_) % 0x5E
                             : range == 2 ? 0x4E00 + pick(rng_) % 0x5200
                                          : 0x3000;
          junk.append(QChar(static_cast<char16_t>(c)));
        }
        return junk;
      }
      case 4:
        return QStringLiteral("４３００００");
      default:
        return QString::number(400000 + 25 * static_cast<int>(pick(rng_) % 4801));
    }
  }

  std::mt19937 rng_{20261222};
  std::uniform_int_distribution<unsigned> pick{0, 1U << 30};
  std::array<QString, 512> pool_;
};

}  // namespace

int main(int argc, char** argv) {
  const long clicks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
  QApplication app(argc, argv);
  zelvo::qt::CalculatorWindow window;
  window.show();
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

  auto* text1 = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
  auto* text2 = window.findChild<QLineEdit*>(QStringLiteral("Text2"));
  auto* text3 = window.findChild<QLineEdit*>(QStringLiteral("Text3"));
  auto* command1 = window.findChild<QPushButton*>(QStringLiteral("Command1"));
  if (text1 == nullptr || text2 == nullptr || text3 == nullptr || command1 == nullptr) {
    std::fputs("click_driver: the window lacks Text1, Text2, Text3 or Command1\n", stderr);
    return 1;
  }
  const long hwm_after_paint = status_kib("VmHWM");
  const long rss_after_paint = status_kib("VmRSS");

  Entries entries;
  // The first tenth draws nearly every entry of the pool once, filling the
  // glyph caches; growth after it would be a leak.
  const long warm = clicks / 10;
  long hwm_warm = hwm_after_paint;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < clicks; ++i) {
    if (i == warm) hwm_warm = status_kib("VmHWM");
    text1->setText(entries.next());
    text2->setText(entries.next());
    command1->click();
    QCoreApplication::processEvents();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // A click that did nothing would make the figure worthless.
  text1->setText(QStringLiteral("430000"));
  command1->click();
  if (text3->text() != QStringLiteral("FFC54301")) {
    std::fputs("click_driver: a click did not write Text3\n", stderr);
    return 1;
  }
  std::printf(
      "{\"clicks\": %ld, \"seconds\": %.3f, \"hwm_after_paint_kib\": %ld, \"rss_after_paint_kib\": %ld, "
      "\"warm_clicks\": %ld, \"hwm_after_warm_kib\": %ld, "
      "\"hwm_after_clicks_kib\": %ld, \"rss_after_clicks_kib\": %ld}\n",
      clicks, seconds, hwm_after_paint, rss_after_paint, warm, hwm_warm, status_kib("VmHWM"), status_kib("VmRSS"));
  return 0;
}
