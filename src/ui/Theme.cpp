#include "ui/Theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace qm::Theme {

void apply(QApplication& app) {
  app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette p;
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, surface);
  p.setColor(QPalette::AlternateBase, surfaceRaised);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, surfaceRaised);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Highlight, accent);
  p.setColor(QPalette::HighlightedText, background);
  p.setColor(QPalette::PlaceholderText, textSecondary);
  p.setColor(QPalette::ToolTipBase, surfaceRaised);
  p.setColor(QPalette::ToolTipText, text);
  app.setPalette(p);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(15);
  app.setFont(f);
  app.setStyleSheet(QStringLiteral(R"(
    QWidget#mainWindow, qm--Screen, QStackedWidget { background: #0E1116; color: #E8ECF1; }
    QLabel { color: #E8ECF1; }
    QLabel[role="title"] { font-size: 22px; font-weight: 600; }
    QLabel[role="secondary"] { color: #8A94A6; }
    QPushButton { background: #242B35; color: #E8ECF1; border: none; border-radius: 10px; padding: 8px 14px; }
    QPushButton:hover { background: #2D3542; }
    QPushButton[role="primary"] { background: #25D366; color: #0E1116; font-weight: 600; }
    QLineEdit { background: #1A1F27; border: 1px solid #2D3542; border-radius: 10px; padding: 8px 10px; color: #E8ECF1; }
    QLineEdit:focus { border-color: #25D366; }
    #alertCard { background: #1F252E; border-radius: 16px; }
    #alertTitle { font-size: 17px; font-weight: 600; }
    #alertMessage { color: #B8C0CC; }
    #alertDefault { background: #25D366; color: #0E1116; font-weight: 600; }
    #alertCancel { background: #2D3542; }
    #alertDestructive { background: #F05A5A; color: #FFFFFF; font-weight: 600; }
    #hudCard { background: #1F252E; border-radius: 14px; }
    #hudText { color: #E8ECF1; }
    QProgressBar { background: #2D3542; border: none; border-radius: 3px; }
    QProgressBar::chunk { background: #25D366; border-radius: 3px; }
  )"));
}

}  // namespace qm::Theme
