#pragma once
// What a run looks up again and again, kept for the length of one run: formats, their
// lines, account separations and accounting groups do not change while documents post,
// and a run of thousands of notes would otherwise ask for them per note and per line.

#include <QHash>
#include <QString>
#include <vector>

#include "posting/gl/gl_helpers.h"

struct CGLFormatLine {
    int condition = 0;
    int isDebit = 0;
    QString account;
    QString depart;
    QString project;
    QString allocate;
};

struct CGLCachedFormat {
    bool found = false;
    QString bookCode;
    QString description;
    std::vector<CGLFormatLine> lines;
    bool linesLoaded = false;
};

struct CGLItemGroupAccounts {
    bool found = false;
    QString item;
    QString revenue;
    QString cost;
};

struct CGLRunCache {
    QHash<QString, CGLCachedFormat> formats;
    QHash<QString, CAccountSeparation> separations;
    QHash<QString, CGLItemGroupAccounts> groups;
};
