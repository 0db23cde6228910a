#include "platform/audio/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kelvo::platform::audio {
namespace {

constexpr uint32_t kRate = 44100;

// Hands the sink whatever it asks for, straight from the mixer (silence when nothing plays).
class MixerStream final : public QIODevice {
public:
    explicit MixerStream(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (1 << 16) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        const qint64 frameBytes = Mixer::kOutputChannels * 2;
        const qint64 frames = maxlen / frameBytes;
        mixer_->render(reinterpret_cast<int16_t*>(data), size_t(frames));
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<Mixer> mixer_;
};

class SinkThread final : public QThread {
public:
    explicit SinkThread(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

    // Waits until the sink has started or given up; true when a device is fed.
    bool startAndWait() {
        std::unique_lock lock(m_);
        start(QThread::TimeCriticalPriority);  // an underrun is heard; the thread does little else
        ready_.wait(lock, [&] { return decided_; });
        return feeding_;
    }

protected:
    void run() override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        std::unique_ptr<QAudioSink> sink;
        std::unique_ptr<MixerStream> stream;
        if (!device.isNull()) {
            QAudioFormat format;
            format.setSampleRate(int(mixer_->outputRate()));
            format.setChannelCount(Mixer::kOutputChannels);
            format.setSampleFormat(QAudioFormat::Int16);
            if (device.isFormatSupported(format)) {
                stream = std::make_unique<MixerStream>(mixer_);
                stream->open(QIODevice::ReadOnly);
                // The sink's own buffer size: smaller ones can stall below the server's pre-buffer.
                sink = std::make_unique<QAudioSink>(device, format);
                sink->start(stream.get());
            }
        }
        const bool feeding = sink && sink->error() == QAudio::NoError;
        {
            std::lock_guard lock(m_);
            decided_ = true;
            feeding_ = feeding;
        }
        ready_.notify_all();
        if (feeding) exec();
        if (sink) sink->stop();
        sink.reset();
        stream.reset();
    }

private:
    std::shared_ptr<Mixer> mixer_;
    std::mutex m_;
    std::condition_variable ready_;
    bool decided_ = false;
    bool feeding_ = false;
};

struct Output {
    std::mutex lock;
    std::shared_ptr<Mixer> mixer;
    std::unique_ptr<SinkThread> thread;
    bool silent = true;

    // The exit handler has stopped the thread by now; should it still run, leave it be
    // (destroying a running thread would abort the exit).
    ~Output() { (void)thread.release(); }
};

Output& output() {
    static Output o;
    return o;
}

// The sound server answers a closed stream with events that the multimedia library's client
// thread dispatches. That library's exit-time cleanup tears the client down without stopping the
// thread, so a program that ends while answers are still arriving crashes inside it: after a fed
// sink closes, its answers are given time to arrive while everything is intact.
constexpr auto kServerSettleTime = std::chrono::milliseconds(300);

void stopThread(Output& o, bool settle = true) {
    if (o.thread) {
        o.thread->quit();
        o.thread->wait();
        o.thread.reset();
        if (!o.silent && settle) std::this_thread::sleep_for(kServerSettleTime);
    }
}

// A process that leaves through std::quick_exit destroys nothing, so the answers need no time
// to arrive; the sink is still closed on its own thread before the process goes.
void stopForQuickExit() {
    Output& o = output();
    std::lock_guard guard(o.lock);
    stopThread(o, false);
    o.silent = true;
}

Output& started() {
    Output& o = output();
    std::lock_guard guard(o.lock);
    if (o.mixer) return o;
    o.mixer = Mixer::create(kRate);
    o.silent = true;
    if (QCoreApplication::instance()) {
        o.thread = std::make_unique<SinkThread>(o.mixer);
        o.silent = !o.thread->startAndWait();
        if (o.silent) {
            stopThread(o);
        } else {
            qAddPostRoutine(shutdownOutput);
            // For a program that never ends its application object: registered after the sink
            // made the multimedia library's own globals, so it runs before they are destroyed.
            static std::once_flag atExit;
            std::call_once(atExit, [] {
                std::atexit([] { shutdownOutput(); });
                std::at_quick_exit(stopForQuickExit);
            });
        }
    }
    return o;
}

}  // namespace

Mixer& outputMixer() { return *started().mixer; }

bool outputIsSilent() { return started().silent; }

void setOutputMixer(std::shared_ptr<Mixer> mixer) {
    Output& o = output();
    std::lock_guard guard(o.lock);
    stopThread(o);
    o.mixer = std::move(mixer);
    o.silent = true;
}

void shutdownOutput() {
    Output& o = output();
    std::lock_guard guard(o.lock);
    stopThread(o);
    o.silent = true;
}

}  // namespace kelvo::platform::audio
