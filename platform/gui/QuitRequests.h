#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace quarry::gui {

/// The system's requests to end the program — SIGTERM, SIGHUP and SIGINT — turned into
/// calls on the GUI thread, so that the program can end the ordinary way instead of
/// being killed with its preferences unsaved. One listening instance per process; the
/// signals keep their previous actions while none listens.
class QuitRequests : public QObject {
    Q_OBJECT
public:
    /// `onRequest` runs on the GUI thread, from its event loop, once for each signal.
    explicit QuitRequests(std::function<void(int signal)> onRequest);
    /// Gives the signals back their previous actions.
    ~QuitRequests() override;
    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

    /// Starts taking the signals. Returns 0, or the errno value of the failed pipe or
    /// sigaction call (EBUSY when another instance listens); the signals then keep
    /// their previous actions.
    [[nodiscard]] int listen();

    bool isListening() const { return notifier_ != nullptr; }

private:
    void readRequests();
    void stopListening();

    std::function<void(int)> onRequest_;
    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace quarry::gui
