// Text layout: setting the strings of a screenful of TrueType labels, as a HUD or a
// description screen does, measured with the real font.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

const char* const TEXTS[] = {
    "Gold: 1250",
    "Wave 7 of 12",
    "Archer tower: long range, weak against armour",
    "Башня лучников: дальний бой, слаба против брони",
    "Bogenturm: große Reichweite, schwach gegen Rüstung",
};

// 200 labels, every one given a new string per iteration; `wrapWidth` 0 keeps single lines.
void setStrings(benchmark::State& state, float wrapWidth) {
    Director::getInstance().reset();
    std::vector<IntrusivePtr<Label>> labels;
    for (int i = 0; i < 200; ++i) {
        IntrusivePtr<Label> label = Label::createWithTTF({Label::systemFontFile("Arial"), 20.f + float(i % 4) * 4}, "");
        label->setMaxLineWidth(wrapWidth);
        labels.push_back(label);
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->setString(std::string(TEXTS[(i + size_t(round)) % std::size(TEXTS)]) + std::to_string(round));
        }
        benchmark::DoNotOptimize(labels.back()->getContentSize());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(labels.size()));
}

void BM_Label200SingleLine(benchmark::State& state) { setStrings(state, 0); }
void BM_Label200Wrapped(benchmark::State& state) { setStrings(state, 150); }

}  // namespace

BENCHMARK(BM_Label200SingleLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Label200Wrapped)->Unit(benchmark::kMicrosecond);
