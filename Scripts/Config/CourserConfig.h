#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// The course list record shared by the five catalogues. Members keep the backend's keys. Reading tolerates
// missing keys and nulls (the member keeps its default); a value of the wrong type is a malformed reply and throws
// nlohmann::json::type_error.
struct CourserConfig {
    struct Course {
        int id = 0;
        std::string name;
        std::string sceneName;
        std::string video;
        std::string coverImg;
        std::string imagesTexts;
        int trainTime = 0;
        int type = 0;  // 1 = relaxation course

        bool operator==(const Course&) const = default;
    };

    struct Module {
        std::string moduleName;
        std::string coverImg;
        std::string audio;
        std::string trainingGuideImg;
        std::vector<Course> courseList;

        bool operator==(const Module&) const = default;
    };
};

void to_json(nlohmann::json& j, const CourserConfig::Course& c);
void to_json(nlohmann::ordered_json& j, const CourserConfig::Course& c);
void from_json(const nlohmann::json& j, CourserConfig::Course& c);
void from_json(const nlohmann::ordered_json& j, CourserConfig::Course& c);

void to_json(nlohmann::json& j, const CourserConfig::Module& m);
void to_json(nlohmann::ordered_json& j, const CourserConfig::Module& m);
void from_json(const nlohmann::json& j, CourserConfig::Module& m);
void from_json(const nlohmann::ordered_json& j, CourserConfig::Module& m);
