#pragma once
// Builds the start page's block panels, fills them with their content and lays them out in the
// page's scroll area.
#include "shell/startpage/uStartBlockContent.h"
#include "shell/startpage/uStartLayout.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace px::shell {

}
namespace px::controls {
class TPXPanel;
}
namespace px::shell {
using controls::TPXPanel;
class TObjExportToPDF;

class TPXPanelController : public QObject {
    Q_OBJECT
public:
    // parent: the widget inside the scroll area that holds the blocks; viewport: whose size is
    // the client area.
    TPXPanelController(QWidget* parent, QWidget* viewport);
    ~TPXPanelController() override;

    void SetImagesControl(const QList<QPixmap>& images) { m_images = images; }
    void SetTitel(const QString& titel) { m_titel = titel; }
    void SetKonten(const QList<int>& ids) { m_kontoIds = ids; }
    double AsOf = 0.0;
    int SingleColumnLimit = 550;
    int MaxColumns = 2;
    int TopMargin = 10;
    // SchaltzentraleFooter: a kind's links are hidden when its bit is set.
    int FooterBits = 0;

    // Creates and measures a block; false without a parent.
    bool AddBlock(int kind, int berichtId);
    void Arrange();
    // Lets the tax block compute after the current event.
    void PostSteuerBerechnung();
    // Every block writes its title and what it shows into the document.
    void ExportPDF(TObjExportToPDF& doc);
    void ResetArrange();
    void Clear();

    int Count() const { return int(m_panels.size()); }
    TPXPanel* Panel(int i) const { return m_panels[size_t(i)]; }
    int Kind(int i) const { return m_kinds[size_t(i)]; }
    IStartBlockContent* Content(int i) const { return m_contents[size_t(i)].get(); }
    int Columns() const { return m_columns; }
    // Values of the last account block added.
    double Vermoegen() const { return m_vermoegen; }
    double Barmittel() const { return m_barmittel; }

    // The page's reactions to a block's pictures.
    std::function<void(TPXPanel*)> OnHide;
    std::function<void(TPXPanel*)> OnCustomize;

private:
    QWidget* m_parent;
    QWidget* m_viewport;
    QList<QPixmap> m_images;
    QString m_titel;
    QList<int> m_kontoIds;
    double m_vermoegen = 0.0;
    double m_barmittel = 0.0;
    int m_columns = 0;
    bool m_arranging = false;
    std::vector<TPXPanel*> m_panels;
    std::vector<QWidget*> m_inners;
    std::vector<int> m_kinds;
    std::vector<std::unique_ptr<IStartBlockContent>> m_contents;
};

} // namespace px::shell
