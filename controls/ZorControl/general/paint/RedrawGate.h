#pragma once

#include <optional>

// Redraws of a chart asked for while its picture is being painted. An owner's
// handler run from inside the painting may ask for a redraw: painting the
// picture again underneath the painter would write into half-drawn or freed
// pixels, so the request waits until the painting ends. One waiting redraw is
// run per drawing: an owner that asks again from every drawing is served
// once, not without end.
namespace ZorControl {

class TRedrawGate {
public:
    enum class TKind { Full, Cursor };

    bool Painting() const { return painting_; }
    // True when the redraw has to wait for the painting under way.
    bool Defer(TKind kind)
    {
        if (!painting_)
            return false;
        (kind == TKind::Full ? fullWaiting_ : cursorWaiting_) = true;
        return true;
    }
    void BeginPainting() { painting_ = true; }
    void EndPainting() { painting_ = false; }

    // The redraw that waited, a full one before a cursor one, taken off the
    // queue; none while a waiting one is being run (what it asks for again is
    // dropped). The caller runs it, then calls EndRerun, unless running it
    // freed the chart.
    std::optional<TKind> TakeWaiting()
    {
        const bool full = fullWaiting_;
        const bool cursor = cursorWaiting_;
        fullWaiting_ = cursorWaiting_ = false;
        if (rerunning_ || !(full || cursor))
            return std::nullopt;
        rerunning_ = true;
        return full ? TKind::Full : TKind::Cursor;
    }
    void EndRerun() { rerunning_ = false; }

    // The painting under way while it lives: a painting that throws still
    // ends, else every later redraw would wait for it without end. Not for a
    // chart an owner's handler may free while it paints (the scope would end
    // on the freed gate).
    class TPainting {
    public:
        explicit TPainting(TRedrawGate& gate) : gate_(gate) { gate_.BeginPainting(); }
        ~TPainting() { gate_.EndPainting(); }
        TPainting(const TPainting&) = delete;
        TPainting& operator=(const TPainting&) = delete;

    private:
        TRedrawGate& gate_;
    };

    // The waiting redraw being run while it lives (TakeWaiting gave it): one
    // that throws still ends, else no redraw would wait again.
    class TRerun {
    public:
        explicit TRerun(TRedrawGate& gate) : gate_(gate) {}
        ~TRerun() { gate_.EndRerun(); }
        TRerun(const TRerun&) = delete;
        TRerun& operator=(const TRerun&) = delete;

    private:
        TRedrawGate& gate_;
    };

private:
    bool painting_ = false;
    bool fullWaiting_ = false;
    bool cursorWaiting_ = false;
    bool rerunning_ = false;
};

}  // namespace ZorControl
