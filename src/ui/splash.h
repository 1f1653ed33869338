// The splash window shown while the program starts (`TKolviSplashF`).
#pragma once

#include <QWidget>

namespace kolvi::ui {

class TKolviSplashF : public QWidget {
  Q_OBJECT
 public:
  explicit TKolviSplashF(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace kolvi::ui
