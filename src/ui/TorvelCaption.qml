// The caption above a form field: 10 of space above, 5 below.
ThemeCaption {
    spaceAbove: 10
    spaceBelow: 5
}
