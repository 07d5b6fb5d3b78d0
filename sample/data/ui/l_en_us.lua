addStrings {
    NEW_GAME = "New Game",
    HOW_TO_PLAY = "How to Play",
    OPTIONS = "Options",
    ABOUT = "About",
    QUIT = "Quit",
    QUIT_QUESTION = "Leave Alder Ford?",
    TAGLINE = "A small adventure for the Vantgard engine",

    DONE = "Done",
    CANCEL = "Cancel",

    MUSIC = "Music",
    EFFECTS = "Effects",
    VOICES = "Voices",
    FULL_SCREEN = "Full screen",
    FULL_SCREEN_TIP = "Alt+Enter does the same",
    SUBTITLES = "Subtitles",
    SUBTITLES_TIP = "Show what is said in movies",
    PLAYER_NAME = "Your name",
    PLAYER_NAME_TIP = "As other players see it",
    LANGUAGE = "Language",

    PARTY_LOST = "Your journey ends here",
    LOAD_GAME = "Load a game",
    QUIT_TO_TITLE = "Back to the title",
}
