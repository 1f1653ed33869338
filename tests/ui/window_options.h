// Options for a main window under test: the fake host, an ini file in a
// temporary folder, and the shipped data of the build.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "../app/fake_host.h"
#include "ui/mainwindow.h"

namespace kolvi::test {

inline kolvi::ui::KolviOptions WindowOptions(FakeHost& host, const QTemporaryDir& dir, const QString& ini) {
  kolvi::ui::KolviOptions o;
  o.host = &host;
  o.iniPath = dir.filePath(ini).toStdString();
  o.dataDir = KOLVI_DATA;
  o.userDataDir = dir.path().toStdString();  // what the window writes stays in the test's folder
  return o;
}

}  // namespace kolvi::test
