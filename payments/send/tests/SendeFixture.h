#pragma once
// The test database with the simulated bank behind the program's banking driver: the send run goes
// the whole road (outbox, request, driver, bank, handlers).
#include "online/answers/tests/AntwortFixture.h"
#include "online/uTrandor.h"
#include "payments/send/uAusgangskorbSenden.h"

#include "base/MsgBox.h"
#include "entities/online/uDzoAusgangskorb.h"
#include "entities/settings/uObjUser.h"
#include "shell/dialogs/frmMPInfo.h"

#include <QApplication>
#include <QTimer>

namespace px::test {

// Answers each question the user can switch off (the start page after a run), and counts them.
struct Fragen {
    int count = 0;
    int antwort = mrCancel;
    QTimer timer;
    Fragen()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<shell::TFormMPInfo*>(QApplication::activeModalWidget());
            if (d && d->isVisible()) {
                ++count;
                d->done(antwort);
            }
        });
        timer.start();
    }
};

struct SendeFixture : AntwortFixture {
    BankWeiche* weiche = nullptr;
    Fragen fragen;
    QStringList zeilen;
    payments::TSendeSenke senke;

    void SetUp() override
    {
        AntwortFixture::SetUp();
        auto w = std::make_unique<BankWeiche>(bank.get());
        weiche = w.get();
        online::InstallOnline(std::move(w));
        senke.zeile = [this](const QString& z) { zeilen << z; };
        ObjUser().SetTransaktProtokoll(false);
        ObjUser().SetBelegdrucken(0);
        exec(QStringLiteral("UPDATE KontoIntern SET OnlineZeitraum=60, GV='<GVs><SAL/><KAZ>090</KAZ><UEB/><LAS/><TUE/><DAE/><TUB/><DAB/><MEL/></GVs>' WHERE KontoID=%1")
                 .arg(testdb::OnlineGiro));
    }
    void TearDown() override
    {
        online::RemoveOnline();
        AntwortFixture::TearDown();
    }
    static int Aktiv(int akId) { return scalar(QStringLiteral("SELECT AkAktiv FROM Ausgangskorb WHERE AkID=%1").arg(akId)).toInt(); }
    payments::TSendeErgebnis Lauf(bool direkt = false, bool kontoLauf = false, int konto = 0)
    {
        auto* korb = GlobalDzoAs<TDzoAusgangskorb>(GlobalDzo::Ausgangskorb);
        // The rows written by hand carry 1 for "send at once"; the program's flag is -1.
        exec(QStringLiteral("UPDATE Ausgangskorb SET DirektSenden=-1 WHERE DirektSenden=1"));
        korb->ResetAkSenden();
        korb->MarkAktiveZumSenden();
        return payments::AkAuftraegeAbschicken(direkt, kontoLauf, konto, senke);
    }
};

} // namespace px::test
