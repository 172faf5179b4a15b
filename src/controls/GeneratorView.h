#pragma once

#include <QByteArray>
#include <QWidget>

class GeneratParClass;
class PadControl;

// What the view switch needs of the two generator views (the genetics view and the morpher):
// the once-only preparation, the placing, the generator of the exclusion panel, which keeps the
// view's settings file, and the view's X-Y pad.
class GeneratorView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Set by OpenMe; the view switch prepares the view while it is false.
    bool Loaded = false;

    virtual void OpenMe() = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
    // The exclusion panel's generator, and the panel showing the settings just read into it.
    virtual GeneratParClass *GEN_OBJ() const = 0;
    virtual void LoadPref() = 0;
    virtual PadControl *PadC() const = 0;

    // The view's X-Y pad: takes a stored pad block as its current preset, gives its current
    // preset as a pad block, and shows the program-wide layer-sync choice (the box shows it
    // when the view is next painted). By default all three act on PadC().
    virtual void padLoad(const QByteArray &block);
    virtual QByteArray padSave();
    virtual void padSetSync(bool on);

    // The view's settings were read from its file and shown in its panels.
    virtual void settingsLoaded() {}

protected:
    // Moves and resizes the view, each only when it differs; setBounds then lays it out.
    void place(int left, int top, int width, int height);

    // Keys go to the keyboard handling shared by the windows, never further.
    void keyPressEvent(QKeyEvent *event) override;
};
