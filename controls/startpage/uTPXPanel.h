#pragma once
// The frame of one start-page block: coloured header strip with a bold title, a two-pixel border
// and up to three tool pictures (hide, open/close, settings). The panel knows the start page only
// through the reactions its owner installs; it identifies its block by the BerichtID it carries.
#include "base/GuiParams.h"

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <functional>

class QLabel;

namespace px::controls {

class TPXPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPXPanel(QWidget* parent = nullptr);
    ~TPXPanel() override;

    // Tool pictures: 0 hide, 1 block open, 2 block closed, 3 settings.
    void SetImagesControl(const QList<QPixmap>& images);
    const QList<QPixmap>& ImagesControl() const { return m_images; }
    void SetLabelHeader(const QString& text);
    QString LabelHeader() const { return m_labelHeader; }
    QString ShownHeader() const;

    PxColor ColorInnen = 0;
    PxColor RandColor1 = 0;
    int Rand = 10;
    bool ConfigVisible = false;
    bool OpenCloseVisible = true;
    bool EndVisible = true;
    bool PanelOpen = true;
    int aType = -1;

    int BerichtID = 0;   // the block's row in Berichte
    int Index = -1;      // position in the block rodiver's lists
    bool Toggled = false;
    QWidget* InnerPanel = nullptr;
    int SavedInnerHeight = 0;

    // The block's settings routine: code (-1 opened, -2 closed, 0 or the BerichtID), clicked picture.
    std::function<void(int, QWidget*)> SettingsCallback;
    // Reactions of the start page: hide the block, open the customise dialog, re-arrange.
    std::function<void(TPXPanel*)> OnHide;
    std::function<void(TPXPanel*)> OnCustomize;
    std::function<void(TPXPanel*)> OnToggled;

    QLabel* ImageConfig = nullptr;
    QLabel* ImageOpenClose = nullptr;
    QLabel* ImageEnd = nullptr;
    QLabel* LabelHeader1 = nullptr;

    // The clicks of the three pictures.
    void HideClick();
    void OpenCloseClick();
    void ConfigClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QList<QPixmap> m_images;
    QString m_labelHeader;
    void PlacePictures();
    void UpdateHeaderText();
};

// A title cut from its end until it and "..." fit in the given width.
QString ElideHeader(const QString& text, const QFontMetrics& fm, int maxWidth);

} // namespace px::controls
