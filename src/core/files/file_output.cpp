/*
 * Sends a writer's text to the target through a text::OutputFile that is opened, with any missing
 * parent folders, on the first hand-on. When that file reports in_place(), every piece goes into
 * held_ instead and is copied to the file's stream only in commit(), just before the file's own
 * commit.
 */
#include "core/files/file_output.hpp"

#include <system_error>

#include "core/files/posix_file.hpp"

namespace vantiro {

text::OutputFile* FileOutput::file_to_hand_on_to() {
    if (!file_) {
        if (target_.has_parent_path()) {
            std::error_code error;
            std::filesystem::create_directories(target_.parent_path(), error);
            if (error) throw_file_error(error.value(), "Cannot create the folder of", target_);
        }
        file_.emplace(target_);
    }
    return file_->in_place() ? nullptr : &*file_;
}

void FileOutput::write(std::string_view text) {
    // Handing on what text() has collected first keeps earlier text ahead of `text`.
    hand_on(this->text());
    if (text::OutputFile* const file = file_to_hand_on_to()) {
        file->write(text);
    } else {
        held_.write(text);
    }
}

void FileOutput::hand_on(std::string& text) {
    if (text::OutputFile* const file = file_to_hand_on_to()) {
        file->write(text);
    } else {
        held_.write(text);
    }
    text.clear();
}

void FileOutput::commit() {
    hand_on(text());
    if (file_->in_place()) held_.copy_to(file_->stream());
    file_->commit();
}

}  // namespace vantiro
