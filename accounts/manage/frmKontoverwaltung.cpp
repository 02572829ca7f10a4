#include "accounts/manage/frmKontoverwaltung.h"

#include <QEvent>

namespace px::accounts {

namespace {
TKontoverwaltungBefehle& Befehle()
{
    static TKontoverwaltungBefehle b;
    return b;
}
QPointer<TFormKontoBearbeiten>& Instance()
{
    static QPointer<TFormKontoBearbeiten> form;
    return form;
}
} // namespace

void SetKontoverwaltungBefehle(TKontoverwaltungBefehle befehle) { Befehle() = std::move(befehle); }
const TKontoverwaltungBefehle& KontoverwaltungBefehle() { return Befehle(); }

struct TFormKontoBearbeiten::Impl {};

TFormKontoBearbeiten::TFormKontoBearbeiten(QWidget* parent)
    : shell::TPXForm(QStringLiteral("FormKontoBearbeiten"), parent), d(std::make_unique<Impl>()),
      m_aenderungen(std::make_unique<TKontoAenderungen>())
{
    Instance() = this;
}

TFormKontoBearbeiten::~TFormKontoBearbeiten()
{
    if (Instance() == this)
        Instance() = nullptr;
}

void TFormKontoBearbeiten::ShowPage(int) {}
void TFormKontoBearbeiten::RefreshPage() {}
QList<int> TFormKontoBearbeiten::SelectedKontoIDs() const { return m_kontoId > 0 ? QList<int>{m_kontoId} : QList<int>{}; }
int TFormKontoBearbeiten::KontenAnzahl() const { return 0; }
void TFormKontoBearbeiten::RefreshKontenliste() {}
void TFormKontoBearbeiten::UpdateArbeitsbereich() {}
void TFormKontoBearbeiten::Befehl(const QString&) {}
bool TFormKontoBearbeiten::HasPendingChanges() const { return m_aenderungen->Geaendert(); }
bool TFormKontoBearbeiten::SaveIfChanged() { return true; }
bool TFormKontoBearbeiten::btnUebernehmenClick() { return false; }
void TFormKontoBearbeiten::btnAbbrechenClick() {}
void TFormKontoBearbeiten::ReloadKonto() {}
void TFormKontoBearbeiten::SelectPage(int) {}
int TFormKontoBearbeiten::CurrentPage() const { return 1; }
bool TFormKontoBearbeiten::TabSichtbar(int) const { return false; }
bool TFormKontoBearbeiten::eventFilter(QObject* watched, QEvent* event) { return shell::TPXForm::eventFilter(watched, event); }

TFormKontoBearbeiten* FormKontoBearbeiten() { return Instance().data(); }

namespace frmKontoBearbeiten {
QWidget* generateForm() { return nullptr; }
void destroyForm() {}
void showForm(int) {}
} // namespace frmKontoBearbeiten

QString GetKontostandText(int, double, double, const QString&, bool, bool& rot)
{
    rot = false;
    return {};
}

} // namespace px::accounts
