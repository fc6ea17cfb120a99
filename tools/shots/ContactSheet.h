#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Thumbnails of several screenshots on one picture, each captioned with its name; a red frame marks
// a shot whose checks failed.
class ContactSheet
{
public:
    void add(const QString &caption, const QImage &shot, bool failed);
    bool isEmpty() const { return m_entries.isEmpty(); }
    // Lays the thumbnails out `columns` wide, each `thumbWidth` pixels.
    QImage compose(const QString &title, int columns = 5, int thumbWidth = 384) const;

private:
    struct Entry
    {
        QString caption;
        QImage thumb;
        bool failed;
    };
    QList<Entry> m_entries;
};
