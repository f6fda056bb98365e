#pragma once

#include <QWidget>

#include <array>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace studio {

// Tab 0 of the tools window, "New Object": the kind of picture button
// (push, toggle, knob, slider), its picture and the background it sits on,
// each with a preview, and for a toggle its group.
class StyledButtonTab : public QWidget {
    Q_OBJECT
public:
    // Where pictures are chosen from at first.
    explicit StyledButtonTab(const QString &picturesFolder, QWidget *parent = nullptr);

    // 1 push button, 2 toggle, 3 knob, 4 slider.
    int kind() const { return m_kind; }
    void chooseKind(int kind);
    QString buttonPicture() const;
    QString backgroundPicture() const;
    QString group() const;
    // The picture boxes as a file chosen in their "..." would fill them.
    void setPictures(const QString &button, const QString &background);

signals:
    void okClicked();
    void cancelClicked();

private:
    struct PictureBox {
        QLineEdit *path;
        QLabel *preview;
    };
    QWidget *kindPicker();
    QWidget *pictureRow(const QString &caption, PictureBox &box);
    void showPicture(PictureBox &box, const QString &path);

    QString m_folder;
    int m_kind = 1;
    std::array<QAbstractButton *, 4> m_kinds{};
    std::array<QLabel *, 4> m_markers{};
    PictureBox m_button{};
    PictureBox m_background{};
    QWidget *m_groupRow = nullptr;
    QLineEdit *m_group = nullptr;
};

} // namespace studio
