/*
 * Tests PipelinedSink, which passes each added observation on to another ObservationSink.
 * Recording is that downstream sink: it stores ids and line numbers, and it can throw on a chosen
 * call. The tests check that everything passed on keeps its order across several counts, that an
 * exception thrown downstream resurfaces from add or finish, and that destroying the sink without
 * finish leaves part of the input unwritten.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/pipelined_sink.hpp"

namespace vantiro {
namespace {

class Recording final : public ObservationSink {
public:
    explicit Recording(std::size_t fail_at = 0) : fail_at_(fail_at) {}
    void add(const Observation& observation, std::size_t line_number) override {
        // fail_at counts calls from 1, and 0 means never fail. With fail_at 2, the second call
        // throws after one id has been recorded.
        if (fail_at_ != 0 && ids.size() + 1 == fail_at_) throw std::runtime_error("cannot write");
        ids.push_back(observation.perm_id.str());
        line_numbers.push_back(line_number);
    }

    std::vector<std::string> ids;
    std::vector<std::size_t> line_numbers;

private:
    std::size_t fail_at_;
};

// Reuses one Observation and changes only perm_id. Line numbers run 2, 4, 6 and so on, so they can
// be checked against the ids.
void add_numbered(PipelinedSink& sink, std::size_t count) {
    Observation observation;
    for (std::size_t number = 1; number <= count; ++number) {
        observation.perm_id = std::to_string(number);
        sink.add(observation, number * 2);
    }
}

TEST(PipelinedSink, HandsEveryObservationOnInOrder) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{3}, std::size_t{1024}, std::size_t{10'001}}) {
        Recording next;
        PipelinedSink sink(next);
        add_numbered(sink, count);
        sink.finish();
        ASSERT_EQ(next.ids.size(), count);
        for (std::size_t index = 0; index < count; ++index) {
            ASSERT_EQ(next.ids[index], std::to_string(index + 1));
            ASSERT_EQ(next.line_numbers[index], 2 * (index + 1));
        }
    }
}

TEST(PipelinedSink, WhatTheWriterThrowsReachesTheReader) {
    for (const std::size_t fail_at : {std::size_t{2}, std::size_t{5000}, std::size_t{20'000}}) {
        Recording next(fail_at);
        PipelinedSink sink(next);
        EXPECT_THROW(
            {
                add_numbered(sink, 30'000);
                sink.finish();
            },
            std::runtime_error)
            << fail_at;
        // Exactly fail_at - 1 ids were recorded, so nothing after the failing call reached the
        // downstream sink.
        EXPECT_EQ(next.ids.size(), fail_at - 1);
    }
}

TEST(PipelinedSink, AReaderThatStopsLeavesTheRestUnwritten) {
    Recording next;
    {
        PipelinedSink sink(next);
        add_numbered(sink, 10'000);
    }
    // What was handed on may be written; the batch still being filled is not.
    EXPECT_LT(next.ids.size(), 10'000u);
}

}  // namespace
}  // namespace vantiro
