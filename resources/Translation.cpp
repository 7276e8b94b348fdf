/*
 * Looks texts up in the catalogues installed in Qt through QCoreApplication::translate. Each
 * distinct translation is kept in a process-wide set under a mutex, so the views handed out stay
 * valid. An atomic counter lets callers notice that catalogues changed.
 */
#include "resources/Translation.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <QCoreApplication>

namespace quarry::resources {

namespace {

std::atomic<unsigned> generation{0};

/// Keeps each translation once, so that the views handed out stay valid.
std::string_view kept(std::string text) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> texts;
    const std::lock_guard lock(guard);
    return *texts.insert(std::move(text)).first;
}

} // namespace

std::string_view translated(const char* context, std::string_view english) {
    if (english.empty()) {
        return english;
    }
    const std::string source(english);
    const QString text = QCoreApplication::translate(context, source.c_str());
    std::string translation = text.toStdString();
    // An unchanged text returns the caller's own view, which stringText relies on when it compares
    // data pointers.
    if (translation == source) {
        return english;
    }
    return kept(std::move(translation));
}

void catalogueChanged() {
    ++generation;
}

unsigned catalogueGeneration() {
    return generation.load();
}

} // namespace quarry::resources
