// A 5 KB text (2,560 Chinese characters and punctuation, as its two-byte
// encoding counts them) wrapped at 300 px in a 12-pixel font and drawn as the
// login window's label draws it, its lines kept from the first draw: target
// at most 1 ms. (Drawn afresh each time the 102 lines of anti-aliased text
// take some 8 ms.)
#include "ZorControl/general/paint/WrappedText.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace ZorControl;

constexpr int textCharacters = 2560;
constexpr int wrapWidth = 300;

QString fiveKilobyteText()
{
    const QString sentence = QStringLiteral("注册成功后，系统将以短信方式把登录密码发送到您的手机上，请注意查收。");
    QString text;
    while (text.size() < textCharacters)
        text += sentence;
    text.truncate(textCharacters);
    return text;
}

void BM_WrappedTextCachedDraw(benchmark::State& state)
{
    const QString text = fiveKilobyteText();
    TWrappedTextPainter wrapped(TWrapStyle{10, 0, 1.3, true, true});
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    QImage canvas(wrapWidth, 4000, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int lines = wrapped.Lines(text, wrapWidth, font, &canvas).lines.size();
    for (auto _ : state) {
        wrapped.Paint(painter, {0, 0}, text, wrapWidth);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_WrappedTextCachedDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
