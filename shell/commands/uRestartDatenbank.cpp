#include "shell/commands/uRestartDatenbank.h"

#include "data/financing/uDaoWartung.h"
#include "data/database/uDzoDatabase.h"
#include "entities/securities/uDzoDepotOrder.h"
#include "entities/settings/uObjUser.h"
#include "base/ExceptionLog.h"
#include "shell/dbfile/uDBArchiv.h"
#include "shell/dbfile/uDBLogin.h"
#include "shell/dbfile/uDbState.h"
#include "shell/global/uShellGlobals.h"

#include <QMetaObject>
#include <QWidget>
#include <exception>

namespace px::shell {

bool RestartDatenbank()
{
    TDbShellState& st = DbState();
    if (!st.open || st.name.isEmpty())
        return false;
    const QString base = st.Base();
    try {
        if (auto* orders = GlobalDzoAs<TDZODepotOrder>(GlobalDzo::DepotOrder))
            orders->DeleteOhneDepot();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("uProgrammbefehle.RestartDatenbank"));
    }
    const bool packen = ObjUser().GetDatenbankPacken();
    const QString hash = ObjUser().GetPasswort();
    // The close must not pack: the file is compacted first.
    CloseDatenbankUI(true, false);
    // A refused compaction (file held elsewhere, too little space) has told the user why; the
    // file is unchanged and opens as before.
    data::financing::CompactDatenbank(base + QStringLiteral(".pxd"), QString());
    if (packen) {
        QWidget* main = MainWindow();
        const bool updates = main && main->updatesEnabled();
        if (main)
            main->setUpdatesEnabled(false);
        PackDatenbankArchiv(base, hash);
        if (main)
            main->setUpdatesEnabled(updates);
    }
    if (OpenDatenbankDialog(base, QString(), true, false, false))
        return true;
    if (QWidget* main = MainWindow())
        QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
    return false;
}

} // namespace px::shell
