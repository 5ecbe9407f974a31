// Parsing an iwlist scan text of 50 and 200 cells (names, levels, auth,
// sorting and one record per name) beside splitting the same text into
// lines, in the same run: the parse's cost per cell should stay flat as the
// text grows, and its ratio to the plain split shows what the parse adds.
#include "wifi/wifirecords.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace {

QString scanText(int cells)
{
    QString text = QStringLiteral("wlan0     Scan completed :\n");
    for (int i = 1; i <= cells; ++i) {
        text += QStringLiteral("          Cell %1 - Address: 02:00:00:00:%2:%3\n").arg(i).arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16, QLatin1Char('0'));
        text += QStringLiteral("                    Channel:6\n                    Frequency:2.437 GHz (Channel 6)\n");
        text += QStringLiteral("                    Quality=40/70  Signal level=%1 dBm\n").arg(-40 - (i * 7) % 60);
        text += QStringLiteral("                    Encryption key:on\n");
        // Every fourth name repeats an earlier one.
        text += QStringLiteral("                    ESSID:\"Network-%1\"\n").arg(i % 4 == 0 ? i / 2 : i);
        text += QStringLiteral("                    Bit Rates:1 Mb/s; 2 Mb/s; 5.5 Mb/s; 11 Mb/s\n");
        text += QStringLiteral("                    IE: IEEE 802.11i/WPA2 Version 1\n");
        text += QStringLiteral("                        Group Cipher : CCMP\n                        Pairwise Ciphers (1) : CCMP\n");
        text += QStringLiteral("                        Authentication Suites (1) : PSK\n");
    }
    return text;
}

void BM_SplitLines(benchmark::State& state)
{
    const QString text = scanText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList lines = text.split(QLatin1Char('\n'));
        benchmark::DoNotOptimize(lines);
    }
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitLines)->Arg(50)->Arg(200);

void BM_ParseScan(benchmark::State& state)
{
    const QString text = scanText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QList<WIFINAMESPACE::wifi_ap_t> records = WIFINAMESPACE::parseScanText(text);
        benchmark::DoNotOptimize(records);
    }
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseScan)->Arg(50)->Arg(200);

// The parse traces every record; keep those lines out of the measurement.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
