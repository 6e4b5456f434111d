#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// Which buttons a notification offers.
enum class NotificationType : std::int32_t {
    Info = 0,      // Text with a close button only.
    Yes = 1,       // An action button and the close button.
    YesOrNo = 2,   // An action button, and another action on closing.
    YesOrYes = 3,  // An action button and no close button.
};

// One button of a notification: its label as shown, and what it does (none: it only closes).
struct ButtonData {
    std::string text;
    std::function<void()> onClick;

    ButtonData(std::string text, std::function<void()> onClick)
        : text(std::move(text)), onClick(std::move(onClick)) {}
};

// A message put before the player. The title and content are final texts: the caller localizes them.
struct Notification {
    NotificationType type = NotificationType::Info;
    std::string title;
    std::string content;
    std::optional<ButtonData> yesButtonData;
    // The action on closing a YesOrNo notification; its label is never shown.
    std::optional<ButtonData> noButtonData;
    // A tap on the dimmed background closes the notification like its close button; off for one whose
    // closing is too grave to come from a stray tap.
    bool backgroundCloses = true;

    Notification(std::string title, std::string content)
        : title(std::move(title)), content(std::move(content)) {}
    Notification(NotificationType type, std::string title, std::string content, ButtonData yesButtonData)
        : type(type),
          title(std::move(title)),
          content(std::move(content)),
          yesButtonData(std::move(yesButtonData)) {}
    Notification(NotificationType type, std::string title, std::string content, ButtonData yesButtonData,
                 ButtonData noButtonData)
        : type(type),
          title(std::move(title)),
          content(std::move(content)),
          yesButtonData(std::move(yesButtonData)),
          noButtonData(std::move(noButtonData)) {}
};
